// A Bullet body or constraint belongs to one world at a time: a second scene's world refuses it
// with one log line until the first removes it, and both worlds step on.

var IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

function at(x, y, z) {
    var m = IDENTITY.slice();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

function boxBody(mass, x, y, z) {
    var shape = jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1});
    return jsb.Physics3DRigidBody.create({mass: mass, shape: shape, originalTransform: at(x, y, z)});
}

function sceneWorld() {
    var scene = new vx.Scene();
    assertEq(scene.initWithPhysics(), true);
    var world = scene.getPhysics3DWorld();
    world.setGravity({x: 0, y: -10, z: 0});
    return {scene: scene, world: world};
}

function stepBoth(a, b, n) {
    for (var i = 0; i < n; ++i) {
        a.world.stepSimulate(1 / 60);
        b.world.stepSimulate(1 / 60);
    }
}

function refusedOnce(text, label) {
    var log = __bind.log(true);
    assertEq(log.split(text).length - 1, 1, label + ': ' + log);
}

(function aBodyIsInOneWorldAtATime() {
    var first = sceneWorld(), second = sceneWorld();
    var body = boxBody(1, 0, 5, 0);
    first.world.addPhysics3DObject(body);
    __bind.log(true);
    second.world.addPhysics3DObject(body);
    refusedOnce('a body of another world cannot join this one', 'the second world');
    stepBoth(first, second, 60);
    var y = body.getWorldTransform()[13];
    assert(y < 4, 'the first world moves it: ' + y);
    // Once the first lets it go, the second takes it.
    first.world.removePhysics3DObject(body);
    second.world.addPhysics3DObject(body);
    assertEq(__bind.log(true).indexOf('another world'), -1, 'taken');
    stepBoth(first, second, 60);
    assert(body.getWorldTransform()[13] < y, 'the second world moves it');
})();

(function aConstraintIsInOneWorldAtATime() {
    var first = sceneWorld(), second = sceneWorld();
    var a = boxBody(1, 0, 5, 0), b = boxBody(1, 0, 3, 0);
    first.world.addPhysics3DObject(a);
    first.world.addPhysics3DObject(b);
    var joint = jsb.Physics3DPointToPointConstraint.create(a, b, {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0});
    first.world.addPhysics3DConstraint(joint);
    __bind.log(true);
    second.world.addPhysics3DConstraint(joint);
    refusedOnce('a constraint of another world cannot join this one', 'the second world');
    // The second world's removal of what it never took changes nothing of the first.
    second.world.removePhysics3DConstraint(joint);
    assertEq(a.getConstraintCount(), 1, 'still listed by its body');
    stepBoth(first, second, 30);
    first.world.removePhysics3DConstraint(joint);
    joint = null;
    __bind.gc();
    stepBoth(first, second, 30);

    // Between bodies of two worlds: it waits in the world that took it until both bodies are there.
    var c = boxBody(1, 5, 5, 0);
    second.world.addPhysics3DObject(c);
    var across = jsb.Physics3DPointToPointConstraint.create(a, c, {x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0});
    first.world.addPhysics3DConstraint(across);
    stepBoth(first, second, 30);
    second.world.removePhysics3DObject(c);
    first.world.addPhysics3DObject(c);
    stepBoth(first, second, 30);
    first.world.removePhysics3DObject(a);
    second.world.addPhysics3DObject(a);
    stepBoth(first, second, 30);
})();

// A body whose world went first (its scene was dropped; a component on a running node keeps the
// body) joins another world and steps there.
(function aBodyOutlivesItsWorld() {
    var holder = new vx.Scene();
    __bind.runScene(holder);
    var body = boxBody(1, 0, 5, 0);
    var node = new vx.Node();
    holder.addChild(node);
    var component = jsb.Physics3DComponent.create();
    component.setPhysics3DObject(body);
    node.addComponent(component);
    (function () {
        var gone = sceneWorld();
        gone.world.addPhysics3DObject(body);
        gone.world.stepSimulate(1 / 60);
    })();
    __bind.gc();
    __bind.drain();
    __bind.gc();
    var next = sceneWorld();
    __bind.log(true);
    next.world.addPhysics3DObject(body);
    assertEq(__bind.log(true).indexOf('another world'), -1, 'the dead world holds nothing');
    for (var i = 0; i < 30; ++i) next.world.stepSimulate(1 / 60);
    assert(body.getWorldTransform()[13] < 4.5, 'the next world moves it');
    next.world.removePhysics3DObject(body);
})();
