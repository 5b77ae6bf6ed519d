// vx.DrawNode, vx.ClippingNode and vx.AtlasNode over the headless 64 x 64 frame.

var white = {r: 255, g: 255, b: 255, a: 255};
var red = {r: 255, g: 0, b: 0, a: 255};

(function drawNodeShapesReachTheFrame() {
    var node = vx.DrawNode.create();
    node.drawSolidRect({x: 0, y: 0}, {x: 32, y: 64}, red);
    node.drawDot({x: 48, y: 48}, 6, white);
    show(node);
    assertEq(rgb(10, 10), [255, 0, 0]);
    assertEq(rgb(48, 48), [255, 255, 255]);
    assertEq(rgb(48, 10), [0, 0, 0]);

    // A NaN radius fails before anything is drawn.
    node.clear();
    __bind.log(true);
    assertThrows(function () { node.drawDot({x: 48, y: 10}, NaN, white); },
                 'js_vexel_DrawNode_drawDot : Error processing arguments');
    assert(__bind.log().indexOf('jsb: ERROR: File') >= 0, 'the failure is logged');
    __bind.tick();
    assertEq(rgb(48, 10), [0, 0, 0]);
    assertEq(rgb(10, 10), [0, 0, 0], 'clear dropped the rectangle');
})();

(function shortCircleFormsHaveScaleOne() {
    var node = vx.DrawNode.create();
    show(node);
    var probes = [[32, 32], [32 + 9, 32], [32 + 13, 32], [32, 32 + 13], [32 + 7, 32 + 7]];
    function sample() { return probes.map(function (p) { return rgb(p[0], p[1])[0]; }); }
    node.drawSolidCircle({x: 32, y: 32}, 10, 0, 32, white);
    __bind.tick();
    var short = sample();
    node.clear();
    node.drawSolidCircle({x: 32, y: 32}, 10, 0, 32, 1, 1, white);
    __bind.tick();
    assertEq(sample(), short, 'the five-argument form equals scale (1, 1)');
    assertEq(short.slice(0, 3), [255, 255, 0]);
    node.clear();
    node.drawSolidCircle({x: 32, y: 32}, 10, 0, 32, 1.5, 1, white);
    __bind.tick();
    assertEq(rgb(32 + 13, 32)[0], 255, 'wider along x');
    assertEq(rgb(32, 32 + 13)[0], 0);

    node.clear();
    node.drawCircle({x: 32, y: 32}, 10, 0, 32, false, white);
    node.drawCircle({x: 32, y: 32}, 5, 0, 16, true, 2, 2, white);
    assertThrows(function () { node.drawCircle({x: 32, y: 32}, 10, 0, 32, false, 1, white); },
                 'js_vexel_DrawNode_drawCircle : wrong number of arguments');
    assertThrows(function () { node.drawSolidCircle({x: 32, y: 32}, 'r', 0, 32, white); },
                 'js_vexel_DrawNode_drawSolidCircle : wrong number of arguments', 'a failed conversion too');
    assertThrows(function () { node.drawRect({x: 0, y: 0}, {x: 1, y: 1}, {x: 2, y: 2}, white); },
                 'js_vexel_DrawNode_drawRect : wrong number of arguments');
})();

(function pointArraysAreRefused() {
    var node = vx.DrawNode.create();
    [null, 3, node].forEach(function (points) {
        assertThrows(function () { node.drawPoints(points, 1, white); },
                     'js_vexel_DrawNode_drawPoints : wrong number of arguments', String(points));
        assertThrows(function () { node.drawSolidPoly(points, 1, white); },
                     'js_vexel_DrawNode_drawSolidPoly : Error processing arguments', String(points));
        assertThrows(function () { node.drawCatmullRom(points, 4, white); },
                     'js_vexel_DrawNode_drawCatmullRom : Error processing arguments', String(points));
    });
    assertThrows(function () { node.drawPoints([{x: 0, y: 0}], 1, white); }, 'Invalid Native Object',
                 'a script array is no point array');
    assertThrows(function () { node.drawCardinalSpline({}, 0.5, 4, white); }, 'Invalid Native Object');
    assertThrows(function () { node.drawSolidPoly({}, 'x', white); }, 'Invalid Native Object',
                 'the object comes first and ends the call');
})();

(function drawNodeStateAndCounts() {
    var node = new vx.DrawNode();
    node.setBlendFunc({src: 1, dst: 0x0303});
    assertEq(node.getBlendFunc(), {src: 1, dst: 0x0303});
    node.setLineWidth(4);
    node.drawLine({x: 0, y: 0}, {x: 10, y: 10}, white);
    node.drawQuadBezier({x: 0, y: 0}, {x: 5, y: 10}, {x: 10, y: 0}, 8, white);
    node.drawCubicBezier({x: 0, y: 0}, {x: 3, y: 10}, {x: 6, y: -10}, {x: 10, y: 0}, 8, white);
    node.drawTriangle({x: 0, y: 0}, {x: 5, y: 5}, {x: 10, y: 0}, white);
    node.drawSegment({x: 0, y: 0}, {x: 5, y: 5}, 2, white);
    node.drawPoint({x: 3, y: 3}, 4, white);
    node.drawRect({x: 0, y: 0}, {x: 4, y: 4}, white);
    node.drawRect({x: 0, y: 0}, {x: 4, y: 0}, {x: 4, y: 4}, {x: 0, y: 4}, white);
    assertThrows(function () { vx.DrawNode.create(1); }, 'js_vexel_DrawNode_create : wrong number of arguments');
    assertThrows(function () { node.drawLine({x: 0, y: 0}, {x: 1, y: 1}); },
                 'js_vexel_DrawNode_drawLine : wrong number of arguments: 2, was expecting 3');
    var p = vx.DrawNode.prototype;
    assertEq([p.drawSolidCircle.length, p.drawCircle.length, p.drawPoints.length, p.drawCubicBezier.length,
              p.ctor.length], [5, 6, 3, 6, 0]);
})();

(function ctorBindsANativeToAnObjectOfTheClass() {
    assertEq(typeof vx.DrawNode.extend, 'function');
    assertEq(typeof vx.DrawNode.prototype.ctor, 'function');
    var seen = [];
    vx.DrawNode.prototype._ctor = function (colour) { seen.push(colour); };
    var node = new vx.DrawNode(red);
    delete vx.DrawNode.prototype._ctor;
    assertEq(seen, [red], 'the constructor hands its arguments to _ctor');
})();

(function clippingNodeShowsChildrenOnlyInsideItsStencil() {
    var stencil = vx.DrawNode.create();
    stencil.drawSolidRect({x: 0, y: 0}, {x: 32, y: 64}, white);
    var clip = vx.ClippingNode.create(stencil);
    assert(clip.getStencil() === stencil);
    assertEq(clip.hasContent(), false);
    clip.addChild(vx.LayerColor.create(red, 64, 64));
    assertEq(clip.hasContent(), true);
    show(clip);
    assertEq(rgb(10, 30), [255, 0, 0], 'inside the stencil');
    assertEq(rgb(50, 30), [0, 0, 0], 'outside the stencil');
    clip.setInverted('yes');
    assertEq(clip.isInverted(), true);
    __bind.tick();
    assertEq(rgb(10, 30), [0, 0, 0], 'inverted: inside is hidden');
    assertEq(rgb(50, 30), [255, 0, 0]);
    clip.setInverted('');
    assertEq(clip.isInverted(), false);
    clip.setStencil(null);
    assertEq(clip.getStencil(), null);
    __bind.tick();
    assertEq(rgb(50, 30), [255, 0, 0], 'no stencil: unclipped');
})();

(function clippingNodeArguments() {
    var clip = vx.ClippingNode.create();
    assertEq(clip.getStencil(), null);
    assertEq(vx.ClippingNode.create(null).getStencil(), null);
    assertThrows(function () { vx.ClippingNode.create(5); }, 'js_vexel_ClippingNode_create : wrong number of arguments');
    assertThrows(function () { vx.ClippingNode.create(null, null); },
                 'js_vexel_ClippingNode_create : wrong number of arguments');
    clip.setAlphaThreshold('0.5');
    assertEq(clip.getAlphaThreshold(), 0.5);
    assertThrows(function () { clip.setAlphaThreshold('half'); },
                 'js_vexel_ClippingNode_setAlphaThreshold : Error processing arguments');
    assertThrows(function () { clip.setStencil({}); }, 'Invalid Native Object');
    assertThrows(function () { clip.setStencil(vx.GLProgramState.getOrCreateWithGLProgramName('ShaderPositionColor')); },
                 'js_vexel_ClippingNode_setStencil : Error processing arguments', 'a program state is no node');
    var made = new vx.ClippingNode();
    assertEq(made.getStencil(), null, 'made without initialisation');
})();

(function atlasNodes() {
    var atlas = vx.AtlasNode.create('white.png', 8, 8, 4);
    assert(atlas instanceof vx.AtlasNode);
    assertEq(atlas.getTextureAtlas(), null, 'no script class stands for the texture atlas');
    assert(atlas.getTexture() instanceof vx.Texture2D);
    assertEq(atlas.getQuadsToDraw(), 4);
    assertEq(atlas.getBlendFunc(), {src: 1, dst: 0x0303}, 'premultiplied alpha');
    // Far more quads than the atlas holds: drawing stays within it.
    atlas.setQuadsToDraw(1e9);
    show(atlas);
    atlas.setQuadsToDraw(-5);
    __bind.tick();
    assertEq(vx.AtlasNode.create('missing.png', 8, 8, 4), null);
    assertThrows(function () { vx.AtlasNode.create('white.png', 8, 8); },
                 'js_vexel_AtlasNode_create : wrong number of arguments');

    var made = new vx.AtlasNode();
    assertEq(made.getTexture(), null);
    assertThrows(function () { made.initWithTexture(null, 8, 8, 1); },
                 'js_vexel_AtlasNode_initWithTexture : Error processing arguments', 'a texture is needed');
    assertThrows(function () { made.initWithTexture({}, 8, 8, 1); }, 'Invalid Native Object');
    assertEq(made.initWithTexture(atlas.getTexture(), 8, 8, 2), true);
    assertEq(made.initWithTileFile('white.png', 0, 8, 2), false, 'cells need a size');
    made.setTexture(null);
    assertEq(made.getTexture(), null);
    atlas.setTextureAtlas(null);
    assertEq(atlas.getTexture(), null);
    __bind.tick();
    assertThrows(function () { atlas.setTextureAtlas(atlas); },
                 'js_vexel_AtlasNode_setTextureAtlas : Error processing arguments', 'a node is no atlas');
})();
