// jsb.Sprite3D and jsb.Mesh: creation forms, meshes read in range, bounding boxes, vertex
// attributes, subclassing, drawing, and the asynchronous load with its callback.

(function createForms() {
    var empty = jsb.Sprite3D.create();
    assertEq([empty.getMeshCount(), empty.getMesh(), empty.getMeshByIndex(0), empty.getMeshByIndex(-1)], [0, null, null, null]);
    assertEq(jsb.Sprite3D.create('missing.obj'), null, 'a model that does not load');
    assertThrows(function () { jsb.Sprite3D.create('a', 'b', 'c'); }, 'js_vexel_3d_Sprite3D_create : wrong number of arguments');
    var tri = jsb.Sprite3D.create('tri.obj');
    assert(tri instanceof jsb.Sprite3D && tri instanceof vx.Node, 'a model node');
    assertEq(tri.getMeshCount(), 1);
    var mesh = tri.getMesh();
    assert(mesh instanceof jsb.Mesh && tri.getMeshByIndex(0) === mesh, 'the same script object');
    assertEq([tri.getMeshByIndex(1), tri.getMeshByIndex(99999)], [null, null], 'past the last mesh');
    assertEq(tri.getMeshByName(mesh.getName()) === mesh, true);
    assertEq([mesh.getIndexFormat(), mesh.getIndexCount()], [5123, 3]);
    assertEq(new jsb.Mesh().getIndexFormat(), 5123, 'also without data');
    assertEq([mesh.getSkin(), mesh.getMeshIndexData(), tri.getMeshIndexData('x')], [null, null, null], 'no script class');
    mesh.setSkin(null);
    assertThrows(function () { mesh.setSkin({}); }, 'js_vexel_3d_Mesh_setSkin : Error processing arguments');
    assertEq(tri.getSkeleton() === null || tri.getSkeleton() instanceof jsb.Skeleton3D, true);
})();

(function boxesAndAttributes() {
    var tri = jsb.Sprite3D.create('tri.obj');
    var box = tri.getAABB();
    assertEq(box, {min: {x: 0, y: 0, z: 0}, max: {x: 1, y: 1, z: 0}});
    var d = Object.getOwnPropertyDescriptor(box, 'min');
    assertEq([d.enumerable, d.configurable], [true, false], 'enumerable and permanent');
    tri.setScale(2);
    assertEq(tri.getAABB().max, {x: 2, y: 2, z: 0}, 'in world space');
    assertThrows(function () { tri.getAABB(1); }, 'wrong number of arguments');
    assertThrows(function () { jsb.Sprite3D.prototype.getAABB.call({}); }, 'js_vexel_Sprite3D_getAABB : Invalid Native Object');

    var mesh = tri.getMesh();
    var count = mesh.getMeshVertexAttribCount();
    assert(count >= 1, 'a position at least');
    var position = mesh.getMeshVertexAttribute(0);
    assertEq(Object.keys(position).sort(), ['attribSizeBytes', 'size', 'type', 'vertexAttrib']);
    assertEq([position.size, position.type, position.attribSizeBytes], [3, 5126, 12], 'three floats');
    [-1, count, 1e10, 'x'].forEach(function (index) {
        assertThrows(function () { mesh.getMeshVertexAttribute(index); },
                     'js_vexel_3d_Mesh_getMeshVertexAttribute : Error processing arguments', String(index));
    });
    assertThrows(function () { new jsb.Mesh().getMeshVertexAttribute(0); }, 'Error processing arguments', 'no data');
    assertThrows(function () { mesh.getMeshVertexAttribute(); },
                 'js_vexel_3d_Mesh_getMeshVertexAttribute : wrong number of arguments: 0, was expecting 1');
})();

(function refusedAndOptionalArguments() {
    var sprite = jsb.Sprite3D.create('tri.obj');
    assertThrows(function () { sprite.genGLProgramState(true, 1); },
                 'js_vexel_3d_Sprite3D_genGLProgramState : wrong number of arguments: 2, was expecting 0');
    sprite.genGLProgramState();
    sprite.genGLProgramState(true);
    [['loadFromFile', 4], ['createSprite3DNode', 3], ['initFrom', 3], ['afterAsyncLoad', 1], ['createAttachSprite3DNode', 2]]
        .forEach(function (entry) {
            var args = [];
            for (var i = 0; i < entry[1]; ++i) args.push(null);
            assertThrows(function () { sprite[entry[0]].apply(sprite, args); },
                         'js_vexel_3d_Sprite3D_' + entry[0] + ' : Error processing arguments', entry[0]);
        });
    assertThrows(function () { sprite.createNode(null, new jsb.Skeleton3D(), null, true); },
                 'js_vexel_3d_Sprite3D_createNode : Error processing arguments', 'not a node');
    assertThrows(function () { sprite.createNode(null, Object.create(vx.Node.prototype), null, true); },
                 'Invalid Native Object', 'a node without a native is named first');
    assertThrows(function () { sprite.setTexture(); }, 'js_vexel_3d_Sprite3D_setTexture : wrong number of arguments');
    sprite.setTexture('red.png');
    assertEq(sprite.getMesh().getTexture().getPixelsWide(), 8, 'the path form');
    sprite.setTexture(null);
    sprite.setBlendFunc({src: 1, dst: 0});
    assertEq(sprite.getBlendFunc(), {src: 1, dst: 0});
    sprite.setLightMask(4294967295);
    assertEq(sprite.getLightMask(), 4294967295);
    sprite.addMesh(null);
    assertEq(sprite.getMeshCount(), 1, 'null adds nothing');
    assertEq(sprite.getAttachNode('nobone'), null);
})();

(function subclassing() {
    var made = [];
    var Ship = jsb.Sprite3D.extend({
        _ctor: function (name, speed) {
            made.push([name, speed]);
            this.speed = speed;
        },
    });
    var ship = new Ship('ship', 3);
    assertEq(made, [['ship', 3]], '_ctor runs with the arguments');
    assert(ship instanceof jsb.Sprite3D && ship instanceof Ship, 'a subclass');
    assertEq([ship.speed, ship.getMeshCount(), ship.initWithFile('tri.obj'), ship.getMeshCount()], [3, 0, true, 1]);
    var parent = new vx.Node();
    parent.addChild(ship);
    assert(parent.getChildren()[0] === ship, 'the subclass object comes back');
})();

(function drawsItsTexture() {
    var scene = new vx.Scene();
    var quad = jsb.Sprite3D.create('quad.obj', 'red.png');
    quad.setPosition(32, 32);
    scene.addChild(quad);
    __bind.runScene(scene);
    __bind.tick(1);
    assertEq(__bind.pixel(32, 32), [255, 0, 0, 255], 'the centre is red');
    var corner = __bind.pixel(2, 2);
    assert(corner[0] < 128, 'outside the square stays clear');
    quad.getMesh().setVisible(false);
    __bind.tick(1);
    assert(__bind.pixel(32, 32)[0] < 128, 'a hidden mesh is not drawn');
})();

// An attach node's onExit may call back into its sprite: take the attach nodes away, ask for one, or
// give the sprite its model again. Each attach node leaves once, and the sprite ends with one model.
(function attachNodesCallingBackAsTheyLeave() {
    var scene = new vx.Scene();
    var sprite = jsb.Sprite3D.create('limbs.v3t');
    assert(sprite !== null, 'the model of two bones loads');
    scene.addChild(sprite);
    __bind.runScene(scene);
    __bind.tick(1);
    var hand = sprite.getAttachNode('hand');
    var foot = sprite.getAttachNode('foot');
    assert(hand !== null && foot !== null, 'a node for each bone');
    var exits = 0;
    var asked = null;
    hand.onExit = function () {
        vx.Node.prototype.onExit.call(this);
        exits++;
        sprite.removeAllAttachNode();
        asked = sprite.getAttachNode('foot');
    };
    sprite.removeAllAttachNode();
    assertEq(exits, 1, 'the hand left once');
    assertEq([hand.getParent(), foot.getParent()], [null, null]);
    assert(asked !== null && asked !== foot && asked.getParent() === sprite, 'the foot asked for on the way stays');
    assert(sprite.getAttachNode('foot') === asked);

    var again = sprite.getAttachNode('hand');
    again.onExit = function () {
        vx.Node.prototype.onExit.call(this);
        assert(sprite.initWithFile('limbs.v3t'), 'given its model from the exit');
    };
    assert(sprite.initWithFile('limbs.v3t'));
    assertEq(sprite.getMeshCount(), 1, 'one model');
    __bind.tick(2);
})();

// Runs frames until done() holds: the load runs on the task pool's worker, which a busy machine may
// keep waiting for a while.
function tickUntil(done) {
    var start = Date.now();
    while (!done() && Date.now() - start < 30000) __bind.tick(1);
}

(function loadsAsynchronously() {
    jsb.Sprite3DCache.getInstance().removeAllSprite3DData();
    var calls = [];
    var target = {name: 'target'};
    jsb.Sprite3D.createAsync('quad.obj', function (sprite, param) {
        calls.push([this === target, sprite instanceof jsb.Sprite3D, sprite && sprite.getMeshCount(), param]);
    }, target, {n: 1});
    assertEq(calls, [], 'not yet loaded');
    tickUntil(function () { return calls.length > 0; });
    assertEq(calls, [[true, true, 1, {n: 1}]], 'called once with the sprite and the parameter');

    // Now cached: the callback runs before createAsync returns, with the texture applied.
    var cached = null;
    jsb.Sprite3D.createAsync('quad.obj', 'red.png', function (sprite, param) { cached = [sprite, param]; }, null, 7);
    assert(cached !== null && cached[1] === 7, 'called at once');
    assertEq(cached[0].getMesh().getTexture().getPixelsWide(), 8, 'with the texture');

    var failed = [];
    jsb.Sprite3D.createAsync('missing.obj', function (sprite) { failed.push(sprite.getMeshCount()); }, 5, null);
    tickUntil(function () { return failed.length > 0; });
    assertEq(failed, [0], 'an empty sprite when the load fails');

    jsb.Sprite3D.createAsync('quad.obj', 'not a function', null, 1);
    assert(__bind.log(true).indexOf('not a function') >= 0, 'the failed call is reported');
    assertThrows(function () { jsb.Sprite3D.createAsync('a', function () {}, null); }, 'wrong number of arguments');
    assertThrows(function () { jsb.Sprite3D.createAsync('a', 'b', function () {}, null, 1, 2); }, 'wrong number of arguments');
})();

// Loads that the pool drops before they run (a stop of the IO queue, or the pool's end) still call
// back, once each, without a sprite; the rest call back with theirs. How many the worker has taken
// by then is up to the machine.
(function everyQueuedLoadCallsBackOnce() {
    var pool = vx.AsyncTaskPool.getInstance();
    [function () { pool.stopTasks(0); }, function () { vx.AsyncTaskPool.destoryInstance(); }].forEach(function (end, n) {
        jsb.Sprite3DCache.getInstance().removeAllSprite3DData();
        var calls = [];
        for (var i = 0; i < 20; ++i) {
            jsb.Sprite3D.createAsync('quad.obj', function (sprite, param) { calls.push([param, !!sprite]); }, null, i);
        }
        end();
        pool = vx.AsyncTaskPool.getInstance();
        tickUntil(function () { return calls.length >= 20; });
        __bind.tick(2);
        assertEq(calls.length, 20, 'case ' + n + ': every load called back');
        var params = calls.map(function (c) { return c[0]; }).sort(function (a, b) { return a - b; });
        assertEq(params, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19], 'once each');
    });
})();
