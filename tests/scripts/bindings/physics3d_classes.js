// The 3D physics classes in "jsb": their parents, the hand-written functions, constructors, shapes,
// rigid-body descriptions, the argument rules of the wrappers and the stubs that never reach the
// engine.

var P = 'js_vexel_physics3d_';
var IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

function box(size) {
    return jsb.Physics3DShape.createBox({x: size, y: size, z: size});
}

function body(mass, shape) {
    return jsb.Physics3DRigidBody.create({mass: mass, shape: shape || box(1)});
}

(function classesAndParents() {
    var C = 'Physics3DConstraint';
    var parents = [
        [C, null], ['Physics3D6DofConstraint', C], ['Physics3DObject', null],
        ['Physics3DRigidBody', 'Physics3DObject'], ['Physics3DWorld', null], ['Physics3DSliderConstraint', C],
        ['Physics3DComponent', vx.Component], ['Physics3DConeTwistConstraint', C],
        ['Physics3DPointToPointConstraint', C], ['PhysicsSprite3D', jsb.Sprite3D], ['Physics3DHingeConstraint', C],
        ['Physics3DShape', null],
    ];
    parents.forEach(function (entry) {
        var cls = jsb[entry[0]];
        assertEq(typeof cls, 'function', entry[0]);
        var parent = Object.getPrototypeOf(cls.prototype);
        var expected = entry[1] === null ? Object.prototype
                     : typeof entry[1] === 'string' ? jsb[entry[1]].prototype : entry[1].prototype;
        assert(parent === expected, entry[0] + ' extends its parent');
        assertEq(cls.prototype.__nativeObj, true, entry[0]);
    });
    assertEq(typeof jsb.Sprite3D, 'function', 'beside the 3D module');
    // Added by hand, read-only and permanent.
    var added = [[jsb.PhysicsSprite3D, 'create', 2], [jsb.Physics3DRigidBody, 'create', 1],
                 [jsb.Physics3DShape, 'createMesh', 2], [jsb.Physics3DShape, 'createHeightfield', 8],
                 [jsb.Physics3DShape.prototype, 'initMesh', 2], [jsb.Physics3DShape.prototype, 'initHeightfield', 8],
                 [jsb.Physics3DObject.prototype, 'setCollisionCallback', 2], [jsb.Physics3DWorld.prototype, 'rayCast', 2]];
    added.forEach(function (entry) {
        var d = Object.getOwnPropertyDescriptor(entry[0], entry[1]);
        assert(d && typeof d.value === 'function', entry[1]);
        assertEq([d.writable, d.configurable, d.value.length], [false, false, entry[2]], entry[1]);
    });
    // Declared lengths are the smallest counts accepted.
    assertEq([jsb.Physics3DHingeConstraint.create.length, jsb.Physics3DSliderConstraint.create.length,
              jsb.Physics3DConeTwistConstraint.create.length, jsb.Physics3D6DofConstraint.create.length,
              jsb.Physics3DComponent.create.length, jsb.Physics3DConeTwistConstraint.prototype.setLimit.length,
              jsb.Physics3DWorld.prototype.addPhysics3DConstraint.length],
             [2, 5, 2, 3, 0, 3, 1]);
})();

(function constructors() {
    var shape = new jsb.Physics3DShape();
    assertEq(shape.getShapeType(), 0, 'no shape yet');
    assertEq(shape.initBox({x: 1, y: 1, z: 1}), true);
    assertEq(shape.getShapeType(), 1);
    assertThrows(function () { return new jsb.Physics3DObject(); },
                 P + 'Physics3DObject_constructor : the class cannot be constructed');
    assertThrows(function () { return new jsb.Physics3DConstraint(); },
                 'Constructor for the requested class is not available, please refer to the API reference.');
    // Joints of the script constructors have their kind and no bodies; the engine answers zeros.
    var kinds = [['Physics3DPointToPointConstraint', 1], ['Physics3DHingeConstraint', 2],
                 ['Physics3DSliderConstraint', 3], ['Physics3DConeTwistConstraint', 4], ['Physics3D6DofConstraint', 5]];
    kinds.forEach(function (entry) {
        var joint = new jsb[entry[0]]();
        assertEq([joint.getConstraintType(), joint.getBodyA(), joint.getBodyB(), joint.getUserData(),
                  joint.getbtContraint(), joint.isEnabled()], [entry[1], null, null, null, null, false], entry[0]);
    });
    var unmade = new jsb.Physics3DRigidBody();
    assertEq([unmade.getInvMass(), unmade.getLinearVelocity(), unmade.getWorldTransform()],
             [0, {x: 0, y: 0, z: 0}, IDENTITY], 'an uninitialised body answers zeros');
    unmade.applyImpulse({x: 1, y: 0, z: 0}, {x: 0, y: 0, z: 0});
    assertEq(unmade.init({mass: 2, shape: box(1)}), true);
    assertEq(unmade.getInvMass(), 0.5);
    assertEq(unmade.init({mass: 1, shape: box(1)}), false, 'a body is initialised once');
    var world = new jsb.Physics3DWorld();
    world.addPhysics3DObject(unmade);
    world.stepSimulate(1 / 60);
    assertEq(world.rayCast({x: 0, y: 5, z: 0}, {x: 0, y: -5, z: 0}), false, 'a script world simulates nothing');
    var sprite = new jsb.PhysicsSprite3D();
    sprite.syncNodeToPhysics();
    sprite.setSyncFlag(3);
    assertEq(sprite.getPhysicsObj(), null);
})();

(function descriptions() {
    assertEq(jsb.Physics3DRigidBody.create({mass: 1}), null, 'no shape');
    assertEq(jsb.Physics3DRigidBody.create({}), null);
    assertEq(jsb.Physics3DRigidBody.create({mass: 1, shape: {}}), null, 'a plain object is no shape');
    assertEq(jsb.Physics3DRigidBody.create({mass: 1, shape: new jsb.Physics3DRigidBody()}), null,
             'a native of another class is no shape');
    var b = body(1);
    assert(b instanceof jsb.Physics3DRigidBody, 'a body');
    assertEq(b.getInvMass(), 1);
    assertEq(b.getWorldTransform(), IDENTITY, 'the identity without a transform');
    var moved = IDENTITY.slice();
    moved[13] = 5;
    var placed = jsb.Physics3DRigidBody.create({mass: 0, localInertia: 3, shape: box(1), originalTransform: moved});
    assertEq([placed.getWorldTransform(), placed.getInvMass()], [moved, 0]);
    assertEq(jsb.Physics3DRigidBody.create({shape: box(1), originalTransform: 'no'}).getWorldTransform(), IDENTITY,
             'a transform that is no object is the identity');
    assertThrows(function () { jsb.Physics3DRigidBody.create({shape: box(1), originalTransform: [1, 2, 3]}); },
                 'array length error: 3, was expecting 16', 'a list that is no matrix is refused');
    assertThrows(function () { new jsb.Physics3DRigidBody().init({shape: box(1), originalTransform: [1]}); },
                 'array length error: 1, was expecting 16');
    assertThrows(function () { jsb.Physics3DRigidBody.create(); },
                 P + 'Physics3DRigidBody_create : wrong number of arguments');
    // The shape is taken after the other fields: a getter that lets the autorelease pool free it
    // leaves no shape, never a freed one.
    var shape = box(1);
    var description = {shape: shape, get disableSleep() { shape = null; __bind.drain(); garbageCollect(); return true; }};
    assertEq(jsb.Physics3DRigidBody.create(description), null, 'the shape went before the body was made');
    shape = box(1);
    var sprite = jsb.PhysicsSprite3D.create('tri.obj', {shape: shape}, {x: 0, y: 0, z: {valueOf: function () {
        shape = null;
        __bind.drain();
        garbageCollect();
        return 0;
    }}});
    assertEq(sprite.getPhysicsObj(), null, 'the translation converts before the description takes its shape');
})();

(function shapes() {
    var S = jsb.Physics3DShape;
    assertEq([S.createBox({x: 1, y: 2, z: 3}).getShapeType(), S.createSphere(1).getShapeType(),
              S.createCylinder(1, 2).getShapeType(), S.createCapsule(1, 2).getShapeType()], [1, 2, 3, 4]);
    assertEq(S.createSphere('2').getShapeType(), 2, 'a string that is a number');
    [NaN, 'x'].forEach(function (bad) {
        assertThrows(function () { S.createSphere(bad); }, P + 'Physics3DShape_createSphere : Error processing arguments');
    });
    assertThrows(function () { S.createSphere(); }, P + 'Physics3DShape_createSphere : wrong number of arguments');
    __bind.log(true);
    assertThrows(function () { new S().initBox(); },
                 P + 'Physics3DShape_initBox : wrong number of arguments: 0, was expecting 1');
    assertEq(__bind.log(true), '', 'a count error logs nothing');
    assertThrows(function () { S.prototype.initSphere(1); }, P + 'Physics3DShape_initSphere : Invalid Native Object');
    assert(__bind.log(true).indexOf('jsb: ERROR: File') >= 0, 'the header line first');

    // Convex hulls read the points of a script list, never more than it holds.
    var points = [{x: 0, y: 0, z: 0}, {x: 1, y: 0, z: 0}, {x: 0, y: 1, z: 0}, {x: 0, y: 0, z: 1}];
    assertEq(S.createConvexHull(points, 4).getShapeType(), 5);
    assertEq(new S().initConvexHull(points, 3), true);
    assertEq(S.createConvexHull(points, 5), null, 'a count beyond the list');
    assertEq(new S().initConvexHull(null, 2), false);
    assertThrows(function () { S.createConvexHull(7, 1); },
                 P + 'Physics3DShape_createConvexHull : Error processing arguments');

    // Meshes: three points a triangle.
    var six = [{x: 0, y: 0, z: 0}, {x: 1, y: 0, z: 0}, {x: 0, y: 0, z: 1},
               {x: 1, y: 0, z: 0}, {x: 1, y: 0, z: 1}, {x: 0, y: 0, z: 1}];
    assertEq(S.createMesh(six, 2).getShapeType(), 6, 'two triangles');
    assertEq(new S().initMesh(six, 1), true);
    assertThrows(function () { S.createMesh(six, 'x'); },
                 'js_vexel_physics3d_Physics3dShape_createMesh : Error processing arguments');
    assertThrows(function () { S.createMesh(six, 3); },
                 'js_vexel_physics3d_Physics3dShape_createMesh : Error processing arguments', 'nine points asked of six');
    assertThrows(function () { new S().initMesh(six); },
                 P + 'Physics3DShape_initMesh : wrong number of arguments');
    assertThrows(function () { S.prototype.initMesh(six, 2); }, P + 'Physics3DShape_initMesh : Invalid Native Object');

    // Height fields: width x length samples, as floats or as bytes.
    var heights = [0, 1, 2, 3, 4, 5, 6, 7, 8];
    var field = S.createHeightfield(3, 3, heights, 1, 0, 8, true, false);
    assertEq(field.getShapeType(), 7);
    assertEq(new S().initHeightfield(3, 3, heights, 1, 0, 8, false, false), true, 'the samples as bytes');
    assertEq(new S().initHeightfield(3, 3, heights, 1, 0, 8, true, false, true), true, 'diamond subdivision');
    assertEq(new S().initHeightfield(2, 2, heights, 1, 0, 8, true, false), false, 'more samples than the field');
    assertThrows(function () { S.createHeightfield(4, 4, heights, 1, 0, 8, true, false); },
                 P + 'Physics3DShape_createHeightfield : Error processing arguments', 'fewer samples than the field');
    assertThrows(function () { S.createHeightfield(3, 3, heights, NaN, 0, 8, true, false); },
                 P + 'Physics3DShape_createHeightfield : Error processing arguments');
    assertThrows(function () { S.createHeightfield(3, 3, 'abc', 1, 0, 8, true, false); },
                 P + 'Physics3DShape_createHeightfield : Error processing arguments');
    [7, 10].forEach(function (count) {
        var args = [3, 3, heights, 1, 0, 8, true, false, false, false].slice(0, count);
        assertThrows(function () { S.prototype.initHeightfield.apply(new S(), args); },
                     P + 'Physics3DShape_initHeightfield : wrong number of arguments');
    });
    // The library's shape and body have no script class.
    assertEq([field.getbtShape(), body(1).getRigidBody()], [null, null]);
    assert(S.createBox({x: 1, y: 1, z: 1}) !== S.createBox({x: 1, y: 1, z: 1}), 'each create a new shape');
})();

(function objectsAndBodies() {
    var b = body(1);
    assertEq([b.getObjType(), b.getMask(), b.getPhysicsWorld(), b.getUserData(), b.getCollisionCallback(),
              b.needCollisionCallback()], [1, 4294967295, null, null, null, false]);
    b.setMask(5);
    assertEq(b.getMask(), 5);
    __bind.log(true);
    [1, null, {}].forEach(function (value) {
        assertThrows(function () { b.setUserData(value); }, P + 'Physics3DObject_setUserData : Error processing arguments');
    });
    assert(__bind.log(true).indexOf('jsb: ERROR: File') >= 0, 'logged');
    b.setCollisionCallback(function () {}, null);
    assertEq([b.needCollisionCallback(), b.getCollisionCallback(), b.getUserData()], [true, null, null]);
    assertThrows(function () { b.setCollisionCallback(function () {}); },
                 'jsb_vexel_Physics3DObject_setCollisionCallback : wrong number of arguments');
    assertThrows(function () { b.setCollisionCallback(5, null); },
                 'jsb_vexel_Physics3DObject_setCollisionCallback : Error processing arguments', 'not a function');
    assertThrows(function () { jsb.Physics3DObject.prototype.setCollisionCallback(function () {}, null); },
                 'jsb_vexel_Physics3DObject_setCollisionCallback : Invalid Native Object');

    b.setAngularFactor(2);
    assertEq(b.getAngularFactor(), {x: 2, y: 2, z: 2});
    b.setAngularFactor({x: 1, y: 0, z: 1});
    assertEq(b.getAngularFactor(), {x: 1, y: 0, z: 1});
    assertThrows(function () { b.setAngularFactor('a'); }, P + 'Physics3DRigidBody_setAngularFactor : wrong number of arguments');
    b.setDamping(0.25, 0.5);
    b.setFriction(0.75);
    b.setMassProps(4, {x: 1, y: 1, z: 1});
    b.setLinearVelocity({x: 1, y: 2, z: 3});
    b.setKinematic(1);
    assertEq([b.getLinearDamping(), b.getAngularDamping(), b.getFriction(), b.getInvMass(), b.getLinearVelocity(),
              b.isKinematic()], [0.25, 0.5, 0.75, 0.25, {x: 1, y: 2, z: 3}, true]);
    assertThrows(function () { b.setFriction('x'); }, P + 'Physics3DRigidBody_setFriction : Error processing arguments');
    assertThrows(function () { b.setCenterOfMassTransform([1, 2, 3]); }, 'array length error: 3, was expecting 16');
    assertEq(b.getCenterOfMassTransform(), IDENTITY, 'a refused matrix is not applied');

    // Constraints of a body: by index (true is 1) or by object; indices past the list do nothing.
    var other = body(1);
    var first = jsb.Physics3DPointToPointConstraint.create(b, {x: 0, y: 0, z: 0});
    var second = jsb.Physics3DPointToPointConstraint.create(b, other, {x: 0, y: 1, z: 0}, {x: 0, y: -1, z: 0});
    b.addConstraint(first);
    b.addConstraint(second);
    assertEq(b.getConstraintCount(), 2);
    assert(b.getConstraint(0) === first, 'the same script object');
    assertEq(b.getConstraint(5), null);
    b.removeConstraint(7);
    b.removeConstraint(true);
    assertEq(b.getConstraintCount(), 1);
    assert(b.getConstraint(0) === first, 'index 1 went');
    b.removeConstraint(first);
    b.removeConstraint(null);
    assertEq(b.getConstraintCount(), 0);
    [undefined, 'abc'].forEach(function (bad) {
        assertThrows(function () { b.removeConstraint(bad); }, P + 'Physics3DRigidBody_removeConstraint : wrong number of arguments');
    });
    assertThrows(function () { b.addConstraint(other); }, P + 'Physics3DRigidBody_addConstraint : Error processing arguments',
                 'a body is no constraint');
    assertThrows(function () { b.addConstraint({}); }, 'Invalid Native Object');
    // A body that reaches script through a physics-object result first is a rigid body.
    var hidden = jsb.PhysicsSprite3D.create('quad.obj', {mass: 2, shape: box(1)}).getPhysicsObj();
    assert(hidden instanceof jsb.Physics3DRigidBody, 'its most derived class');
    assertEq(hidden.getInvMass(), 0.5);
})();

(function componentsAndWorldStubs() {
    var C = jsb.Physics3DComponent;
    var name = C.getPhysics3DComponentName();
    assertEq(typeof name, 'string');
    assertEq(C.getPhysics3DComponentName(), name, 'one name');
    assertThrows(function () { C.getPhysics3DComponentName(1); },
                 P + 'Physics3DComponent_getPhysics3DComponentName : wrong number of arguments');
    assertEq(C.create().getName(), name);
    assertEq(C.create(null).getPhysics3DObject(), null);
    var b = body(1);
    var held = C.create(b, {x: 0, y: 1, z: 0});
    assert(held.getPhysics3DObject() === b, 'the body it holds');
    var three = C.create(b, {x: 0, y: 1, z: 0}, {x: 0, y: 0, z: 0, w: 1});
    assert(three instanceof C, 'with a rotation');
    [[1], [b, {x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0, w: 1}, 4]].forEach(function (args) {
        assertThrows(function () { C.create.apply(null, args); }, P + 'Physics3DComponent_create : wrong number of arguments');
    });
    var plain = new C();
    assertEq(plain.getPhysics3DObject(), null);
    plain.setPhysics3DObject(b);
    assert(plain.getPhysics3DObject() === b);
    plain.syncNodeToPhysics();
    plain.addToPhysicsWorld(null);

    var world = new jsb.Physics3DWorld();
    __bind.log(true);
    assertThrows(function () { world.init({}); }, P + 'Physics3DWorld_init : Error processing arguments');
    assertThrows(function () { world.init(); }, P + 'Physics3DWorld_init : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { jsb.Physics3DWorld.create({}); }, P + 'Physics3DWorld_create : Error processing arguments');
    assertThrows(function () { jsb.Physics3DWorld.create(); }, P + 'Physics3DWorld_create : wrong number of arguments');
    assertThrows(function () { world.sweepShape(box(1), IDENTITY, IDENTITY, {}); },
                 P + 'Physics3DWorld_sweepShape : Error processing arguments');
    assertThrows(function () { world.sweepShape({}, IDENTITY, IDENTITY, {}); }, 'Invalid Native Object');
    assertThrows(function () { world.sweepShape(box(1)); },
                 P + 'Physics3DWorld_sweepShape : wrong number of arguments: 1, was expecting 4');
    assertThrows(function () { new jsb.Physics3DHingeConstraint().setUserData(1); },
                 P + 'Physics3DConstraint_setUserData : Error processing arguments');
    assert(__bind.log(true).indexOf('jsb: ERROR: File') >= 0, 'logged');
    assertEq([world.getPhysicsObject(null), world.getPhysicsObject(b)], [null, null], 'only compared');
    assertThrows(function () { world.debugDraw(null); }, P + 'Physics3DWorld_debugDraw : Error processing arguments');
    assertThrows(function () { world.rayCast({x: 0, y: 0, z: 0}); },
                 P + 'Physics3DWorld_rayCast : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { world.rayCast(1, {x: 0, y: 0, z: 0}); },
                 P + 'Physics3DWorld_rayCast : Error processing arguments');
    assertThrows(function () { jsb.Physics3DWorld.prototype.rayCast({x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0}); },
                 P + 'Physics3DWorld_rayCast : Invalid Native Object');
})();
