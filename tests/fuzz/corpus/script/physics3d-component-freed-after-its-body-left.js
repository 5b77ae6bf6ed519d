// A 3D physics component whose body left or changed its world since it joined the world's component
// list, then freed: the world must not keep it in step afterwards.
// vexel-script-fuzz seed 1034
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => letGo(o[0]));
  T(() => o[0].removeBody(o[8]));
  T(() => cp.spaceInit(o[0].getHandle()));
  T(() => o[7].addChild(o[2]));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  __fz.gc();
  T(() => o[0].removeConstraint(o[6]));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[3].setCollisionCallback(function (a, b, c) { return k3(a, b, c); }, {}));
  T(() => o[3].setCollisionCallback(function (a, b, c) { return k4(a, b, c); }, null));
  T(() => o[3].setActive(false));
  T(() => letGo(o[3]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => letGo(o[5]));
  T(() => o[8].destroy());
  T(() => o[3].setActive(false));
  T(() => hold(o[3]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[8].destroy());
  __fz.gc();
  T(() => o[8].sleep());
  T(() => { a.removeFromParent(); });
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[8].setPos({x: 0, y: 6}));
  T(() => o[0].removeBody(o[5]));
  T(() => o[3].release());
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => W().stepSimulate(1 / 60));
  T(() => W().removeAllPhysics3DObjects());
  T(() => hold(o[8]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[7].removeAllChildren());
  T(() => o[7].setPosition(30, 30));
  T(() => o[0].removeConstraint(o[6]));
  T(() => o[7].setUserObject(vx.Node.create()));
  return true;
}
o[0] = T(() => space());
T(() => o[0].step(1 / 60));
o[1] = T(() => new cp.SegmentShape(o[0].getStaticBody(), {x: -40, y: 0}, {x: 40, y: 0}, 1));
T(() => o[0].addShape(o[1]));
o[2] = T(() => vx.PhysicsSprite.create('red.png'));
T(() => S.addChild(o[2]));
T(() => o[2].getCPBody());
o[3] = T(() => body3d(1, 0.5, 5));
T(() => W().addPhysics3DObject(o[3]));
T(() => W().stepSimulate(1 / 60));
o[4] = T(() => jsb.Physics3DPointToPointConstraint.create(o[3], o[3], {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0}));
T(() => W().addPhysics3DConstraint(o[4]));
o[5] = T(() => new cp.Body(1, cp.momentForCircle(1, 0, 4, {x: 0, y: 0})));
T(() => o[0].addBody(o[5]));
o[6] = T(() => new cp.SlideJoint(o[5], o[5], {x: 0, y: 0}, {x: 1, y: 0}, 0, 2));
T(() => o[0].addConstraint(o[6]));
T(() => o[6].setMaxForce(1e300));
o[7] = T(() => vx.Sprite.create('red.png'));
T(() => S.addChild(o[7]));
T(() => o[7].setPosition(30, 30));
o[8] = T(() => new cp.Body(Infinity, Infinity));
T(() => o[8].setPos({x: 0, y: 6}));
o[9] = T(() => component3d(o[3]));
T(() => o[0].addCollisionHandler(1, 2, function (a, b, c) { return k0(a, b, c); }, null, null, function (a, b, c) { return k1(a, b, c); }));
T(() => o[2]._setCPBody(o[8].getHandle()));
T(() => o[3].setCollisionCallback(function (a, b, c) { return k2(a, b, c); }, {}));
T(() => o[3].setCollisionCallback(function (a, b, c) { return k5(a, b, c); }, null));
T(() => o[3].setCollisionCallback(function (a, b, c) { return k6(a, b, c); }, null));
T(() => touchListener(o[7], function (a, b, c) { return k7(a, b, c); }));
T(() => o[1].setSensor(true));
__fz.tick(4);
T(() => o[1].setCollisionType(2));
T(() => o[3].setActive(false));
__fz.tick(2);
T(() => o[7].setPosition(30, 30));
T(() => W().stepSimulate(1 / 60));
T(() => o[8].sleep());
__fz.tick(3);
T(() => o[2].getCPBody());
__fz.tick(4);
T(() => o[2].getPosition());
T(() => o[9].setPhysics3DObject(null));
T(() => o[9].getOwner().removeFromParent());
__fz.tick(2);
__fz.tick(4);
T(() => W().removeAllPhysics3DConstraints());
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[5].setPos({x: 1e300, y: 0}));
T(() => W().removeAllPhysics3DObjects());
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[6].setMaxForce(1e300));
T(() => W().stepSimulate(1 / 60));
T(() => o[7].stopAllActions());
T(() => o[6].setMaxForce(1e300));
__fz.key(124);
__fz.type('\b');
T(() => o[1].setCollisionType(2));
__fz.done();
