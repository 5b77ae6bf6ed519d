// The physics nodes of "vx": a PhysicsSprite drawn where its body is, and a PhysicsDebugNode that
// draws the shapes of a space (frames read back from the 64 x 64 surface).

function isRed(p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

(function aSpriteFollowsItsBody() {
    var scene = vx.Scene.create();
    var sprite = vx.PhysicsSprite.create('red.png');
    var body = new cp.Body(1, 1);
    body.setPos({x: 40, y: 40});
    sprite._setCPBody(body.getHandle());
    assertEq(sprite.getCPBody(), body, 'the body comes back as its object');
    assertEq(sprite.isDirty(), true);
    scene.addChild(sprite);
    __bind.runScene(scene);
    __bind.tick(1);
    assert(isRed(__bind.pixel(40, 40)), 'drawn at the body: ' + __bind.pixel(40, 40));
    assert(!isRed(__bind.pixel(12, 12)), 'and nowhere else');
    body.setPos({x: 12, y: 12});
    __bind.tick(1);
    var loose = cp.bodyNew(1, 1);
    var follower = vx.PhysicsSprite.create('red.png');
    follower._setCPBody(loose);
    cp.bodyFree(loose);
    assertEq(follower.getCPBody(), null, 'a freed body is let go of');
    assert(isRed(__bind.pixel(12, 12)), 'moved with the body');
    assert(!isRed(__bind.pixel(40, 40)), 'gone from where it was');
    assertThrows(function () { vx.PhysicsSprite.create('a', {x: 0, y: 0, width: 1, height: 1}, 3); },
                 'Invalid number of arguments');
    assertThrows(function () { vx.PhysicsSprite.create({}); }, 'Error processing arguments');
    assertThrows(function () { vx.PhysicsSprite.createWithSpriteFrameName(); }, 'wrong number of arguments');
    var Derived = vx.PhysicsSprite.extend({ _ctor: function (tag) { this.tag = tag; } });
    var derived = new Derived('made');
    assertEq(derived.tag, 'made', 'a subclass gets _ctor with its arguments');
    assertEq(derived.getCPBody(), null);
})();

(function aDebugNodeDrawsTheSpace() {
    var space = new cp.Space();
    var body = space.addBody(new cp.Body(1, 1));
    body.setPos({x: 32, y: 32});
    space.addShape(new cp.CircleShape(body, 10, {x: 0, y: 0}));
    var scene = vx.Scene.create();
    var node = vx.PhysicsDebugNode._create(space.getHandle());
    assertEq(node.getSpace(), space.getHandle(), 'the handle of the space');
    scene.addChild(node);
    __bind.runScene(scene);
    __bind.tick(1);
    var inside = __bind.pixel(32, 32);
    assert(inside[0] > 40, 'the circle is drawn: ' + inside);
    assertEq(__bind.pixel(2, 2), [0, 0, 0, 255], 'the rest stays clear');
    // A freed space is not drawn from any more.
    var handleSpace = cp.spaceNew();
    var drawsFreed = vx.PhysicsDebugNode._create(handleSpace);
    scene.addChild(drawsFreed);
    cp.spaceFree(handleSpace);
    assertEq(drawsFreed.getSpace(), new Uint32Array(2), 'the node let go of the freed space');
    __bind.tick(1);
    var empty = new vx.PhysicsDebugNode();
    assertEq(empty.getSpace(), new Uint32Array(2), 'no space: the handle [0, 0]');
})();
