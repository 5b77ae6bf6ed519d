// 3D physics in the scene's world: bodies that fall and collide, collision callbacks, ray casts,
// a physics sprite drawn where its body comes to rest, and every kind of joint.

var IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

function at(x, y, z) {
    var m = IDENTITY.slice();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

function boxBody(mass, size, x, y, z) {
    var shape = jsb.Physics3DShape.createBox({x: size.x, y: size.y, z: size.z});
    return jsb.Physics3DRigidBody.create({mass: mass, shape: shape, originalTransform: at(x, y, z)});
}

// A running scene with a 3D world; physics steps of 1/60 s are made by the script, so that
// positions do not depend on the frame times of a busy machine.
function physicsScene(gravity) {
    var scene = new vx.Scene();
    assertEq(scene.initWithPhysics(), true);
    __bind.runScene(scene);
    var world = scene.getPhysics3DWorld();
    assert(world instanceof jsb.Physics3DWorld, 'the scene has a world');
    assert(scene.getPhysics3DWorld() === world, 'one script object');
    world.setGravity(gravity);
    return {scene: scene, world: world};
}

function steps(world, n) {
    for (var i = 0; i < n; ++i) world.stepSimulate(1 / 60);
}

(function fallsAndCollides() {
    var s = physicsScene({x: 0, y: -10, z: 0});
    var world = s.world;
    assertEq(world.getGravity(), {x: 0, y: -10, z: 0});
    var ground = boxBody(0, {x: 20, y: 2, z: 20}, 0, -1, 0);
    var falling = boxBody(1, {x: 1, y: 1, z: 1}, 0, 5, 0);
    world.addPhysics3DObject(ground);
    world.addPhysics3DObject(falling);

    var reports = [];
    var fallingTarget = {name: 'falling'};
    falling.setCollisionCallback(function (info) { reports.push(['falling', this, info]); }, fallingTarget);
    ground.setCollisionCallback(function (info) { reports.push(['ground', this, info]); }, null);
    steps(world, 30);
    var y = falling.getWorldTransform()[13];
    assert(y < 5 && y > 0.5, 'falling: ' + y);
    assertEq(reports.length, 0, 'no contact in the air');
    steps(world, 120);
    y = falling.getWorldTransform()[13];
    assert(Math.abs(y - 0.5) < 0.05, 'rests on the ground: ' + y);
    assert(reports.length >= 2, 'contacts reported');

    // One record, two calls: A's callback, then B's, each with its own object.
    var a = reports[0], b = reports[1];
    var firstA = a[2].objA;
    assert(a[0] === (firstA === falling ? 'falling' : 'ground'), "A's callback first");
    assert(b[2] !== a[2] && b[2].objA === a[2].objA && b[2].objB === a[2].objB, 'the same pair, new objects');
    assert(a[2].objA === falling || a[2].objA === ground, 'the script objects script holds');
    assert(reports.some(function (r) { return r[0] === 'falling' && r[1] === fallingTarget; }), 'the given this');
    assert(reports.some(function (r) { return r[0] === 'ground' && (r[1] === globalThis || r[1] == null); }),
           'a null this');
    assertEq(Object.keys(a[2]), ['objA', 'objB', 'collisionPointList']);
    var point = a[2].collisionPointList[0];
    assertEq(Object.keys(point), ['localPositionOnA', 'localPositionOnB', 'worldPositionOnA', 'worldPositionOnB',
                                  'worldNormalOnB']);
    assert(Math.abs(point.worldPositionOnB.y) < 0.1, 'the contact lies on the ground: ' + JSON.stringify(point));

    // A replaced callback is not called again; a throwing one is reported and the step goes on.
    var count = reports.length;
    __bind.log(true);
    falling.setCollisionCallback(function () { throw new Error('thrown by the contact'); }, null);
    ground.setCollisionCallback(function () { reports.push('new'); }, null);
    steps(world, 2);
    assert(__bind.log(true).indexOf('thrown by the contact') >= 0, 'reported');
    assert(reports.slice(count).every(function (r) { return r === 'new'; }), 'only the new callbacks');
    assert(reports.length > count, "the ground's new callback still runs");
    __bind.gc();

    // Ray casts: the nearest hit, as its most derived class; false for a miss.
    var hit = world.rayCast({x: 0, y: 10, z: 0}, {x: 0, y: -10, z: 0});
    assertEq(Object.keys(hit), ['hitPosition', 'hitNormal', 'hitObj']);
    assert(hit.hitObj === falling, 'the box on top');
    assert(Math.abs(hit.hitPosition.y - 1) < 0.05 && hit.hitNormal.y > 0.99, JSON.stringify(hit));
    assert(typeof hit.hitObj.getInvMass === 'function', 'with the rigid-body methods');
    assertEq(world.rayCast({x: 50, y: 10, z: 0}, {x: 50, y: -10, z: 0}), false, 'a miss');
    assertEq(world.rayCast({x: 0, y: 10, z: 0}, {x: 0, y: -10, z: 0}, 'ignored').hitObj === falling, true);

    world.removePhysics3DObject(falling);
    assertEq(world.rayCast({x: 0, y: 10, z: 0}, {x: 0, y: -10, z: 0}).hitObj === ground, true, 'removed');
    world.removePhysics3DObject(falling);
    world.removeAllPhysics3DObjects();
    assertEq(world.rayCast({x: 0, y: 10, z: 0}, {x: 0, y: -10, z: 0}), false, 'all removed');
    assertThrows(function () { world.addPhysics3DObject(jsb.Physics3DShape.createSphere(1)); },
                 'js_vexel_physics3d_Physics3DWorld_addPhysics3DObject : Error processing arguments', 'a shape is no object');
})();

(function spriteDrawsWhereItRests() {
    var s = physicsScene({x: 0, y: -400, z: 0});
    var floor = boxBody(0, {x: 400, y: 40, z: 400}, 32, -20, 0);
    s.world.addPhysics3DObject(floor);
    var shape = jsb.Physics3DShape.createBox({x: 40, y: 40, z: 40});
    var sprite = jsb.PhysicsSprite3D.create('quad.obj', {mass: 1, shape: shape}, {x: 0, y: 0, z: 0});
    assert(sprite instanceof jsb.PhysicsSprite3D && sprite instanceof jsb.Sprite3D, 'a sprite');
    sprite.setTexture('red.png');
    sprite.setPosition3D({x: 32, y: 150, z: 0});
    s.scene.addChild(sprite);
    var b = sprite.getPhysicsObj();
    assert(b instanceof jsb.Physics3DRigidBody, 'its body');
    assert(b.getPhysicsWorld() === s.world, 'in the scene world');
    __bind.tick(1);
    assert(__bind.pixel(32, 20)[0] < 128, 'above the screen at first');
    steps(s.world, 180);
    __bind.tick(1);
    var p = sprite.getPosition3D();
    assert(Math.abs(p.y - 20) < 1, 'on the floor: ' + JSON.stringify(p));
    assertEq(__bind.pixel(32, 20), [255, 0, 0, 255], 'drawn where it rests');
    assert(__bind.pixel(32, 56)[0] < 128, 'nothing above it');

    // The other forms and refusals of create.
    var desc = {mass: 1, shape: shape};
    assert(jsb.PhysicsSprite3D.create('quad.obj', desc) instanceof jsb.PhysicsSprite3D, 'two arguments');
    assert(jsb.PhysicsSprite3D.create('quad.obj', desc, {x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0, w: 1}) !== null, 'four');
    assertEq(jsb.PhysicsSprite3D.create('missing.obj', desc), null, 'no model');
    assertEq(jsb.PhysicsSprite3D.create('quad.obj', {}).getPhysicsObj(), null, 'no shape, no body');
    [['quad.obj'], ['quad.obj', desc, {x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0, w: 1}, 5]].forEach(function (args) {
        assertThrows(function () { jsb.PhysicsSprite3D.create.apply(null, args); },
                     'js_vexel_physics3d_PhysicsSprite3D_create : wrong number of arguments');
    });
    assertThrows(function () { jsb.PhysicsSprite3D.create('quad.obj', desc, 5); },
                 'js_vexel_physics3d_PhysicsSprite3D_create : Error processing arguments');
})();

(function everyJoint() {
    var s = physicsScene({x: 0, y: -10, z: 0});
    var world = s.world;
    var made = [];
    function pair(x) {
        var a = boxBody(0, {x: 1, y: 1, z: 1}, x, 5, 0);
        var b = boxBody(1, {x: 1, y: 1, z: 1}, x, 3, 0);
        world.addPhysics3DObject(a);
        world.addPhysics3DObject(b);
        return [a, b];
    }
    var p = pair(0);
    var p2p = jsb.Physics3DPointToPointConstraint.create(p[0], p[1], {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0});
    made.push([p2p, jsb.Physics3DPointToPointConstraint, 1, p]);
    var h = pair(4);
    var hinge = jsb.Physics3DHingeConstraint.create(h[0], h[1], {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0},
                                                    {x: 0, y: 0, z: 1}, {x: 0, y: 0, z: 1});
    made.push([hinge, jsb.Physics3DHingeConstraint, 2, h]);
    var sl = pair(8);
    var slider = jsb.Physics3DSliderConstraint.create(sl[0], sl[1], at(0, -1, 0), at(0, 1, 0), true);
    made.push([slider, jsb.Physics3DSliderConstraint, 3, sl]);
    var c = pair(12);
    var cone = jsb.Physics3DConeTwistConstraint.create(c[0], c[1], at(0, -1, 0), at(0, 1, 0));
    made.push([cone, jsb.Physics3DConeTwistConstraint, 4, c]);
    var d = pair(16);
    var six = jsb.Physics3D6DofConstraint.create(d[0], d[1], at(0, -1, 0), at(0, 1, 0), true);
    made.push([six, jsb.Physics3D6DofConstraint, 5, d]);
    made.forEach(function (entry) {
        var joint = entry[0];
        assert(joint instanceof entry[1] && joint instanceof jsb.Physics3DConstraint, 'kind ' + entry[2]);
        assertEq(joint.getConstraintType(), entry[2]);
        assert(joint.getBodyA() === entry[3][0] && joint.getBodyB() === entry[3][1], 'its bodies');
        assertEq(joint.isEnabled(), true);
        world.addPhysics3DConstraint(joint);
        assert(entry[3][1].getConstraint(0) === joint, 'a body lists it as its own class');
    });
    __bind.drain();
    steps(world, 60);
    made.forEach(function (entry) {
        var y = entry[3][1].getWorldTransform()[13];
        assert(y > 2, 'kind ' + entry[2] + ' holds its body: ' + y);
    });
    // A free body next to them falls.
    var free = boxBody(1, {x: 1, y: 1, z: 1}, 30, 3, 0);
    world.addPhysics3DObject(free);
    steps(world, 90);
    assert(free.getWorldTransform()[13] < -5, 'an unjoined body falls');

    world.removePhysics3DConstraint(p2p);
    assertEq(p[1].getConstraintCount(), 0, 'removed from its bodies');
    // Resting bodies sleep: woken with a push.
    p[1].setActive(true);
    p[1].setLinearVelocity({x: 0, y: -1, z: 0});
    steps(world, 60);
    assert(p[1].getWorldTransform()[13] < 0, 'without its joint it falls: ' + p[1].getWorldTransform()[13]);
    world.removeAllPhysics3DConstraints();
    assertEq(h[1].getConstraintCount(), 0);
    assertThrows(function () { world.addPhysics3DConstraint(); },
                 'js_vexel_physics3d_Physics3DWorld_addPhysics3DConstraint : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { world.addPhysics3DConstraint(hinge, true, 1); },
                 'js_vexel_physics3d_Physics3DWorld_addPhysics3DConstraint : wrong number of arguments: 3, was expecting 1');
})();

(function jointsKeepTheirBodiesApart() {
    // A body held by a point-to-point joint where it rests on the other: with collisions between
    // joined bodies disabled (the default) they never touch, with false their contact is reported.
    function contacts(disable) {
        var s = physicsScene({x: 0, y: -10, z: 0});
        var top = boxBody(0, {x: 4, y: 2, z: 4}, 0, 0, 0);
        var ball = boxBody(1, {x: 1, y: 1, z: 1}, 0, 1.5, 0);
        s.world.addPhysics3DObject(top);
        s.world.addPhysics3DObject(ball);
        var count = 0;
        ball.setCollisionCallback(function (info) {
            if (info.objA === top || info.objB === top) ++count;
        }, null);
        var joint = jsb.Physics3DPointToPointConstraint.create(top, ball, {x: 0, y: 1.5, z: 0}, {x: 0, y: 0, z: 0});
        if (disable === undefined) s.world.addPhysics3DConstraint(joint);
        else s.world.addPhysics3DConstraint(joint, disable);
        steps(s.world, 30);
        assert(Math.abs(ball.getWorldTransform()[13] - 1.5) < 0.05, 'held in place');
        return count;
    }
    assertEq(contacts(), 0, 'the joined bodies do not collide');
    assertEq(contacts(true), 0, 'true as the default');
    assert(contacts(false) > 0, 'collisions kept: their contact is reported');
})();

(function hingeForms() {
    var H = jsb.Physics3DHingeConstraint;
    var a = boxBody(1, {x: 1, y: 1, z: 1}, 0, 0, 0);
    var b = boxBody(1, {x: 1, y: 1, z: 1}, 0, 2, 0);
    var v = {x: 0, y: 0, z: 1};
    [[a, IDENTITY], [a, v, v], [a, IDENTITY, true], [a, v, v, true], [a, b, IDENTITY, IDENTITY],
     [a, b, IDENTITY, IDENTITY, true], [a, b, v, v, v, v], [a, b, v, v, v, v, false]].forEach(function (args) {
        var joint = H.create.apply(null, args);
        assert(joint instanceof H, args.length + ' arguments');
        assert(joint.getBodyA() === a, 'body A');
    });
    [[a], [1, IDENTITY], [a, 'x']].forEach(function (args) {
        assertThrows(function () { H.create.apply(null, args); },
                     'js_vexel_physics3d_Physics3DHingeConstraint_create : wrong number of arguments');
    });
    assertThrows(function () { H.create({}, IDENTITY); }, 'Invalid Native Object');

    var hinge = H.create(a, b, IDENTITY, at(0, -2, 0));
    hinge.setLimit(-1, 1);
    var short = [hinge.getLowerLimit(), hinge.getUpperLimit()];
    hinge.setLimit(-1, 1, 0.9, 0.3, 1.0);
    assertEq([hinge.getLowerLimit(), hinge.getUpperLimit()], short, 'the defaults');
    assert(Math.abs(short[0] + 1) < 1e-6 && Math.abs(short[1] - 1) < 1e-6, JSON.stringify(short));
    assertThrows(function () { hinge.setLimit(-1); },
                 'js_vexel_physics3d_Physics3DHingeConstraint_setLimit : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { hinge.setLimit(1, 2, 3, 4, 5, 6); },
                 'js_vexel_physics3d_Physics3DHingeConstraint_setLimit : wrong number of arguments: 6, was expecting 2');
    assertThrows(function () { hinge.setLimit(-1, 'x'); },
                 'js_vexel_physics3d_Physics3DHingeConstraint_setLimit : Error processing arguments');
    hinge.enableAngularMotor(true, 2, 5);
    assertEq([hinge.getEnableAngularMotor(), hinge.getMotorTargetVelosity(), hinge.getMaxMotorImpulse()], [true, 2, 5]);
    hinge.setMotorTarget(0.5, 1 / 60);
    hinge.setMotorTarget({x: 0, y: 0, z: 0, w: 1}, 1 / 60);
    assertThrows(function () { hinge.setMotorTarget('a', 1); },
                 'js_vexel_physics3d_Physics3DHingeConstraint_setMotorTarget : wrong number of arguments');
    assertEq(typeof hinge.getHingeAngle(), 'number');
    assertEq(typeof hinge.getHingeAngle(IDENTITY, IDENTITY), 'number');
    assertThrows(function () { hinge.getHingeAngle(IDENTITY); },
                 'js_vexel_physics3d_Physics3DHingeConstraint_getHingeAngle : wrong number of arguments');
    assertEq(hinge.getFrameOffsetB(), at(0, -2, 0));
    assert(hinge.getFrameOffsetA() !== hinge.getFrameOffsetA(), 'a new array each call');

    var P2P = jsb.Physics3DPointToPointConstraint;
    var p2p = new P2P();
    assertEq(p2p.init(a, {x: 0, y: 0, z: 0}), true, 'a script joint made by init');
    assert(p2p.getBodyA() === a);
    p2p.setPivotPointInA({x: 1, y: 2, z: 3});
    assertEq(p2p.getPivotPointInA(), {x: 1, y: 2, z: 3});
    assertThrows(function () { p2p.init(a, b, {x: 0, y: 0, z: 0}); },
                 'js_vexel_physics3d_Physics3DPointToPointConstraint_init : wrong number of arguments');
    assertEq(P2P.create(null, {x: 0, y: 0, z: 0}), null, 'no body, no joint');
})();

(function sliderConeAndSixDof() {
    var a = boxBody(1, {x: 1, y: 1, z: 1}, 0, 0, 0);
    var b = boxBody(1, {x: 1, y: 1, z: 1}, 0, 2, 0);
    __bind.log(true);
    assertThrows(function () { jsb.Physics3DSliderConstraint.create(a, b, IDENTITY, IDENTITY); },
                 'js_vexel_physics3d_Physics3DSliderConstraint_create : wrong number of arguments');
    assertEq(__bind.log(true), '', 'nothing logged');
    assertThrows(function () { jsb.Physics3DSliderConstraint.create(7, b, IDENTITY, IDENTITY, true); },
                 'js_vexel_physics3d_Physics3DSliderConstraint_create : Error processing arguments');
    assertThrows(function () { jsb.Physics3DSliderConstraint.create({}, b, IDENTITY, IDENTITY, true); },
                 'Invalid Native Object');
    assert(__bind.log(true).indexOf('jsb: ERROR: File') >= 0, 'the header line first');
    var slider = jsb.Physics3DSliderConstraint.create(a, b, IDENTITY, IDENTITY, false);
    slider.setLowerLinLimit(-2);
    slider.setUpperAngLimit(3 * Math.PI);
    slider.setPoweredLinMotor(true);
    slider.setSoftnessDirLin(0.5);
    assertEq([slider.getLowerLinLimit(), slider.getPoweredLinMotor(), slider.getSoftnessDirLin(),
              slider.getUseLinearReferenceFrameA()], [-2, true, 0.5, false]);
    assert(Math.abs(Math.abs(slider.getUpperAngLimit()) - Math.PI) < 1e-5, 'an angle in -pi..pi');
    assertThrows(function () { slider.setFrames(5, IDENTITY); },
                 'js_vexel_physics3d_Physics3DSliderConstraint_setFrames : Error processing arguments');

    var C = jsb.Physics3DConeTwistConstraint;
    [[a, IDENTITY, 1], [a, 'x']].forEach(function (args) {
        assertThrows(function () { C.create.apply(null, args); },
                     'js_vexel_physics3d_Physics3DConeTwistConstraint_create : wrong number of arguments');
    });
    assert(C.create(a, IDENTITY) instanceof C, 'one body');
    var cone = C.create(a, b, IDENTITY, at(0, -2, 0));
    cone.setLimit(0.5, 0.6, 0.7);
    var three = [cone.getSwingSpan1(), cone.getSwingSpan2(), cone.getTwistSpan()];
    cone.setLimit(0.5, 0.6, 0.7, 1, 0.3, 1);
    assertEq([cone.getSwingSpan1(), cone.getSwingSpan2(), cone.getTwistSpan()], three, 'the defaults');
    assert(Math.abs(three[0] - 0.5) < 1e-6, JSON.stringify(three));
    [2, 7].forEach(function (count) {
        assertThrows(function () { cone.setLimit.apply(cone, [1, 1, 1, 1, 1, 1, 1].slice(0, count)); },
                     'js_vexel_physics3d_Physics3DConeTwistConstraint_setLimit : wrong number of arguments: ' + count +
                     ', was expecting 3');
    });
    assertThrows(function () { cone.setLimit(1, NaN, 1); },
                 'js_vexel_physics3d_Physics3DConeTwistConstraint_setLimit : Error processing arguments');
    assertEq(cone.getSwingSpan2(), three[1], 'a refused call changes nothing');
    assertEq(cone.getBFrame(), at(0, -2, 0));
    assertEq(cone.getFrameOffsetB(), cone.getBFrame());
    assertEq(Object.keys(cone.GetPointForAngle(0, 1)), ['x', 'y', 'z']);
    assertThrows(function () { cone.GetPointForAngle(1); },
                 'js_vexel_physics3d_Physics3DConeTwistConstraint_GetPointForAngle : wrong number of arguments: 1, was expecting 2');

    var D = jsb.Physics3D6DofConstraint;
    var six = D.create(b, IDENTITY, 'no');
    assert(six instanceof D && six.getBodyB() === b, 'one body, B');
    six.setLinearLowerLimit({x: 0, y: 0, z: 0});
    six.setLinearUpperLimit({x: 1, y: -1, z: 0});
    six.setAngularLowerLimit({x: 0, y: 1, z: 0});
    six.setAngularUpperLimit({x: 0, y: 0, z: 0});
    assertEq([0, 1, 2, 2.9, 3, 4, 5, 6, -1, 99].map(function (i) { return six.isLimited(i); }),
             [true, false, true, true, true, false, true, false, false, false]);
    assertThrows(function () { six.isLimited('a'); }, 'js_vexel_physics3d_Physics3D6DofConstraint_isLimited : Error processing arguments');
    assertEq(six.getLinearUpperLimit(), {x: 1, y: -1, z: 0});
    assertThrows(function () { D.create(a, b, IDENTITY); },
                 'js_vexel_physics3d_Physics3D6DofConstraint_create : wrong number of arguments');
})();

// A body that leaves the world takes its joints out with it (the steps after go on), and they act
// again when it returns; a second initWithPhysics keeps the scene's worlds.
(function jointsLeaveAndReturnWithTheirBodies() {
    var s = physicsScene({x: 0, y: -10, z: 0});
    var anchor = boxBody(0, {x: 0.2, y: 0.2, z: 0.2}, 0, 10, 0);
    var weight = boxBody(1, {x: 0.5, y: 0.5, z: 0.5}, 2, 10, 0);
    s.world.addPhysics3DObject(anchor);
    s.world.addPhysics3DObject(weight);
    var joint = jsb.Physics3DPointToPointConstraint.create(anchor, weight, {x: 1, y: 0, z: 0}, {x: -1, y: 0, z: 0});
    s.world.addPhysics3DConstraint(joint);
    s.world.removePhysics3DObject(weight);
    steps(s.world, 5);
    s.world.addPhysics3DObject(weight);
    steps(s.world, 60);
    var m = weight.getWorldTransform();
    var d = Math.sqrt(Math.pow(m[12] - 1, 2) + Math.pow(m[13] - 10, 2) + Math.pow(m[14], 2));
    assert(Math.abs(d - 1) < 0.05, 'the joint holds again: ' + d);
    s.world.removeAllPhysics3DObjects();
    steps(s.world, 5);

    assertEq(s.scene.initWithPhysics(), true);
    assert(s.scene.getPhysics3DWorld() === s.world, 'the same world');
})();
