// One 3D rigid body given to the worlds of two scenes: the second world must refuse it (or take it from
// the first); here the step crashed in btDbvtBroadphase::setAabb. Found by the shared family
// (seed 3000314667, lane 3, after 1225 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
__fz.tick(4);
var S2 = K(new vx.Scene());
T(() => harvest(S));
T(() => inits(S2, 11));
T(() => harvest(S2));
K(T(() => (() => { var a0 = {mass: 1, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 16, 1 / 60, 0, 1]}; return jsb.Physics3DRigidBody.create(a0); })()) || T(() => (() => { return new jsb.Physics3DRigidBody(); })()) || T(() => (() => { return new jsb.Physics3DObject(); })()));
T(() => shared('jsb.Physics3DWorld', 'addPhysics3DObject', pick('jsb.Physics3DObject', 1), ['stepSimulate']));
__fz.done();
