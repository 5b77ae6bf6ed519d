// Sprites, labels, render textures, GL programs, cameras, draw nodes, transforms and scene accessors.

var kFont = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';

(function sprites() {
    var image = __core.fixture('bindings/square.png');
    var whole = vx.Sprite.create(image);
    assert(whole instanceof vx.Sprite);
    assertEq(whole.textureLoaded(), true);
    var cropped = vx.Sprite.create(image, {x: 0, y: 0, width: 8, height: 8});
    assertEq(cropped.getContentSize(), {width: 8, height: 8}, 'the rect crops');

    assertEq(vx.Sprite.create('missing.png'), null);
    assertThrows(function () { vx.Sprite.create(1, 2, 3); }, 'js_vexel_Sprite_create : wrong number of arguments');
    var polygon = jsb.AutoPolygon.generatePolygon(image);
    var shaped = vx.Sprite.create();
    assertEq(shaped.initWithPolygon(polygon), true);
    shaped.setPolygonInfo(polygon);
    assertThrows(function () { shaped.setPolygonInfo(null); }, 'js_vexel_Sprite_setPolygonInfo : Error processing arguments');
    assertThrows(function () { shaped.initWithPolygon(new vx.Node()); }, 'Invalid Native Object');
    assertThrows(function () { shaped.initWithPolygon(); },
                 'js_vexel_Sprite_initWithPolygon : wrong number of arguments: 0, was expecting 1');
})();

(function batchDescendants() {
    var batch = __core.batch(__core.fixture('bindings/square.png'));
    var sprites = batch.getDescendants();
    assertEq(sprites.length, 2);
    assert(sprites[0] instanceof vx.Sprite && sprites[0] !== sprites[1]);
    assertThrows(function () { batch.getDescendants(1); },
                 'js_vexel_SpriteBatchNode_getDescendants : wrong number of arguments: 1, was expecting 0');
})();

(function tileLayers() {
    var layer = __core.tmxLayer();
    assert(layer instanceof vx.TMXLayer);
    var tiles = layer.getTiles();
    assert(tiles instanceof Uint32Array);
    assertEq(Array.prototype.slice.call(tiles), [1, 2, 3, 4, 0x80000001, 0], 'the GIDs in storage order');
    assertEq(layer.getTileFlagsAt({x: 1, y: 1}), 0x80000000, 'the horizontal flip');
    assertEq(layer.getTileFlagsAt({x: 0, y: 0}), 0);
    assertThrows(function () { layer.getTileFlagsAt(); }, 'wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { layer.getTiles(1); }, 'wrong number of arguments: 1, was expecting 0');
})();

(function labels() {
    var config = {fontFilePath: kFont, fontSize: 12, outlineSize: 0, glyphs: 0, customGlyphs: '',
                  distanceFieldEnable: false};
    var label = vx.Label.createWithTTF(config, 'Hi');
    assert(label instanceof vx.Label);
    assert(label.getContentSize().width > 0, 'the text was laid out');
    assert(vx.Label.createWithTTF(config, 'Hi', 1, 40) instanceof vx.Label);
    var custom = {fontFilePath: kFont, fontSize: 10, outlineSize: 0, glyphs: 3, customGlyphs: 'Hi',
                  distanceFieldEnable: false};
    label.setTTFConfig(custom);
    assertThrows(function () { vx.Label.createWithTTF({fontFilePath: kFont, fontSize: 12}, 'Hi'); },
                 'js_vexel_Label_createWithTTF : Error processing arguments');
    assertThrows(function () { vx.Label.createWithTTF(config, 'a', 0, 0, 1); },
                 'js_vexel_Label_createWithTTF : wrong number of arguments');
    assertThrows(function () { label.setTTFConfig(5); }, 'js_vexel_Label_setTTFConfig : Error processing arguments');
})();

(function renderTextureSavesIntoTheWritablePath() {
    var texture = __core.renderTexture(8, 8);
    texture.retain();
    var saved = [];
    assertEq(texture.saveToFile('shot.png', undefined, function (rt, path) { saved.push([this, rt, path]); }), true);
    assertEq(texture.saveToFile('plain.png', 1), true);
    assertEq(texture.saveToFile('flag.png', true), true, 'a boolean selects the format form');
    __bind.tick(2);
    assertEq(saved.length, 1, 'the callback ran after the save');
    assert(saved[0][0] === texture && saved[0][1] === texture, 'this and the first argument are the texture');
    assertEq(saved[0][2], __core.scratch() + 'shot.png');
    assert(__core.fileExists(saved[0][2]) && __core.fileExists(__core.scratch() + 'plain.png'));
    assertEq(texture.saveToFile('../outside.png'), false, 'a name that leaves the writable path is refused');
    assertEq(texture.saveToFile('/tmp/absolute.png', 1, true), false);
    assertThrows(function () { texture.saveToFile(); }, 'js_vexel_RenderTexture_saveToFile : wrong number of arguments');
    texture.release();
})();

(function glPrograms() {
    var vertex = 'attribute vec4 a_position; void main() { gl_Position = a_position; }';
    var fragment = 'precision mediump float; uniform vec2 u_pair; void main() { gl_FragColor = vec4(u_pair, 0.0, 1.0); }';
    var program = vx.GLProgram.createWithString(vertex, fragment);
    assert(program instanceof vx.GLProgram);
    assert(program.getProgram() > 0, 'a linked program has a GL name');
    program.setUniformLocationF32(0);
    program.setUniformLocationF32(0, 1, 2);
    assertThrows(function () { program.setUniformLocationF32({}, 1); }, 'Error processing arguments');
    assertThrows(function () { program.getProgram(1); }, 'wrong number of arguments: 1, was expecting 0');
    assert(vx.GLProgram.create('missing.vsh', 'missing.fsh') instanceof vx.GLProgram,
           'a program whose shaders fail still comes back');
    assertThrows(function () { vx.GLProgram.create('a'); }, 'wrong number of arguments: 1, was expecting 2');
    // Attribute offsets are byte offsets into the bound vertex buffer, never client addresses.
    var state = __core.programState(program);
    __core.vertexBuffer(0);
    assertThrows(function () { state.setVertexAttribPointer('a_position', 2, 0x1406, 0, 8, 4096); },
                 'the offset must lie inside the bound vertex buffer', 'no buffer bound');
    __core.vertexBuffer(64);
    state.setVertexAttribPointer('a_position', 2, 0x1406, 0, 8, 16);
    assertThrows(function () { state.setVertexAttribPointer('a_position', 2, 0x1406, 0, 8, 64); },
                 'the offset must lie inside the bound vertex buffer', 'past the end');
    assertThrows(function () { state.setVertexAttribPointer('a_position', 2, 0x1406, 0, 8, -4); },
                 'the offset must lie inside the bound vertex buffer', 'negative');
    __core.vertexBuffer(0);
    assertThrows(function () { state.setVertexAttribPointer('a_position'); },
                 'js_vexel_GLProgramState_setVertexAttribPointer : wrong number of arguments: 1, was expecting 6');
    state.setUniformVec4('u_color', {x: 1, y: 0, z: 0, w: 1});
    state.setUniformVec4(3, {x: 1, y: 0, z: 0, w: 1});
    assertThrows(function () { state.setUniformVec4('u_color', 5); },
                 'js_vexel_GLProgramState_setUniformVec4 : wrong number of arguments: 2, was expecting 2');
    vx.glEnableVertexAttribs(1);
    assertThrows(function () { vx.glEnableVertexAttribs(); }, 'wrong number of arguments: 0, was expecting 1');
})();

(function cameras() {
    var camera = __core.camera();
    var p = camera.unproject({x: 32, y: 32, z: 0});
    assert(typeof p.x === 'number' && typeof p.z === 'number');
    var q = camera.unproject({width: 64, height: 64}, {x: 32, y: 32, z: 0});
    assert(typeof q.y === 'number');
    assertThrows(function () { camera.unproject(); }, 'js_vexel_Camera_unproject : wrong number of arguments: 0, was expecting 3');
    assertEq(typeof camera.isVisibleInFrustum({min: {x: -1, y: -1, z: -1}, max: {x: 1, y: 1, z: 1}}), 'boolean');
    assertThrows(function () { camera.isVisibleInFrustum(5); }, 'js_vexel_Camera_isVisibleInFrustum : Error processing arguments');
})();

(function drawNodesAndTransforms() {
    var draw = new vx.DrawNode();
    var red = {r: 255, g: 0, b: 0, a: 255};
    draw.drawPoly([{x: 0, y: 0}, {x: 10, y: 0}, {x: 10, y: 10}], red, 1, red);
    assertThrows(function () { draw.drawPoly(5, red, 1, red); }, 'Vertex should be anArray object');
    assertThrows(function () { draw.drawPoly([{x: 0, y: 0}, 'x'], red, 1, red); }, 'Error processing arguments');
    // A declared length is no promise of elements: the script's own catch sees the failure.
    var huge = [{x: 0, y: 0}];
    huge.length = 4294967295;
    assertThrows(function () { draw.drawPoly(huge, red, 1, red); }, 'array length 4294967295 is beyond');
    huge.length = 3;
    assertThrows(function () { draw.drawPoly(huge, red, 1, red); }, 'Error processing arguments', 'holes are no points');
    assertThrows(function () { draw.drawPoly([], 5, 1, red); }, 'Error parsing arguments');
    assertThrows(function () { draw.drawPoly([]); }, 'wrong number of arguments: 1, was expecting 4');

    var node = new vx.Node();
    node.setAdditionalTransform([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]);
    assertEq(node.convertToWorldSpace(), {x: 5, y: 0}, 'the matrix form');
    var other = new vx.Node();
    other.setAdditionalTransform({a: 1, b: 0, c: 0, d: 1, tx: 0, ty: 7});
    assertEq(other.convertToWorldSpace(), {x: 0, y: 7}, 'the affine form');
    assertThrows(function () { node.setAdditionalTransform(1, 2); }, 'js_vexel_Node_setAdditionalTransform : wrong number of arguments');
    assertThrows(function () { vx.Texture2D.prototype.setTexParameters.call({}, 1, 2, 3, 4); }, 'Invalid Native Object');
})();

(function gridsAndClipping() {
    var holder = new vx.NodeGrid();
    var grid = __core.grid();
    holder.setGrid(grid);
    assert(__core.gridOf(holder) === grid);
    holder.setGrid(null);
    assertEq(__core.gridOf(holder), null);
    assertThrows(function () { holder.setGrid(new vx.Node()); }, 'Invalid Native Object', 'a node is no grid');
    assertThrows(function () { holder.setGrid(5); }, 'js_vexel_NodeGrid_setGrid : Error processing arguments');
    var clip = new vx.ClippingNode();
    var stencil = new vx.Node();
    assertEq(clip.init(stencil), true);
    assert(__core.stencilOf(clip) === stencil);
    assertEq(clip.init(), true);
    assertThrows(function () { clip.init(stencil, 1); },
                 'js_vexel_ClippingNode_init : wrong number of arguments: 2, was expecting 1');
})();

(function sceneAccessors() {
    var scene = new vx.Scene();
    assertEq(scene.getPhysics3DWorld(), null);
    assertEq(scene.getNavMesh(), null);
    scene.setNavMesh(null);
    scene.setNavMeshDebugCamera(null);
    scene.setNavMeshDebugCamera(__core.camera());
    scene.setPhysics3DDebugCamera(__core.camera());
    assertThrows(function () { scene.setPhysics3DDebugCamera(null); },
                 'js_vexel_Scene_setPhysics3DDebugCamera : Error processing arguments');
    assertThrows(function () { scene.setNavMesh({}); }, 'Invalid Native Object');
    assertThrows(function () { scene.setNavMeshDebugCamera(new vx.Node()); }, 'Invalid Native Object');
    assertThrows(function () { scene.getNavMesh(1); }, 'js_vexel_Scene_getNavMesh : wrong number of arguments: 1, was expecting 0');
})();
