// vexel-script-fuzz seed 1000272477 (deep)
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].reload());
  T(() => { a.removeFromParent(); });
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[0].setUserObject(vx.Node.create()));
  T(() => o[0].release());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => letGo(o[8]));
  T(() => o[4].setCameraFlag(4));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[1].setCollisionCallback(function (a, b, c) { return k4(a, b, c); }, {}));
  o[1] = null;
  T(() => o[10].release());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[14].getOwner().removeComponent(o[14]));
  __fz.gc();
  T(() => o[8].removeFromParent());
  T(() => o[2].getOwner().removeComponent(o[2]));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[7].setBackgroundBrush(null));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[5].setLODDistance(1, 2, 3));
  T(() => hold(o[9]));
  T(() => scheduler().pauseTarget(o[4]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[4].removeFromParent());
  __fz.gc();
  T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
  T(() => hold(o[14]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[15].applyImpulse({x: 1e30, y: 0}, {x: 0, y: 0}));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[5].removeFromParentAndCleanup(true));
  T(() => o[5].convertToTerrainSpace({x: 1, y: 1}));
  T(() => o[12].eachBody(function (a, b, c) { return k10(a, b, c); }));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => steps3d(10));
  T(() => letGo(o[12]));
  T(() => o[12].addPostStepCallback(function (a, b, c) { return k11(a, b, c); }));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[12].step(1 / 60));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[14].getOwner().removeComponent(o[14]));
  T(() => o[5].resetHeightMap('height17.png'));
  T(() => scheduler().unscheduleAllForTarget(o[5]));
  T(() => o[5].setUserObject(null));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
  T(() => o[7].removeFromParent());
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => hold(o[12]));
  T(() => o[5].setLightMap('red.png'));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[7].removeFromParent());
  o[11] = null;
  T(() => o[3].setLightMap('red.png'));
  T(() => o[7].setBackgroundBrush(null));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[7].setBackgroundBrush(null));
  T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k17(a, b, c); }))));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k18(a, b, c); }))));
  o[7] = null;
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[7]));
  T(() => o[7].setBackgroundBrush(null));
  T(() => W().removeAllPhysics3DConstraints());
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => hold(o[2]));
  __fz.gc();
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => hold(o[13]));
  T(() => { a.removeFromParent(); });
  T(() => o[4].setUserObject(vx.Node.create()));
  T(() => o[8].removeFromParentAndCleanup(true));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => o[0].init.apply(o[0], kFaces));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  o[10] = null;
  T(() => o[12].addPostStepCallback(function (a, b, c) { return k23(a, b, c); }));
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  o[12] = null;
  T(() => o[12].destroy());
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => W().removeAllPhysics3DObjects());
  o[9] = null;
  T(() => o[0].setUserObject(null));
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  o[10] = null;
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[3].initProperties());
  T(() => letGo(o[10]));
  T(() => o[9].release());
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => letGo(o[2]));
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[7]));
  T(() => o[9].setActive(false));
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  T(() => o[6].init());
  T(() => o[5].addChild(o[0]));
  T(() => o[14].syncNodeToPhysics());
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[12].release());
  return true;
}
function k30(a, b, c) {
  if ((n[30] = (n[30] || 0) + 1) > 3) return true;
  T(() => o[2].setEnabled(true));
  T(() => o[12].setIterations(2147483647));
  T(() => o[9].release());
  return true;
}
function k31(a, b, c) {
  if ((n[31] = (n[31] || 0) + 1) > 3) return true;
  T(() => o[9].setCollisionCallback(function (a, b, c) { return k32(a, b, c); }, {}));
  T(() => W().removePhysics3DObject(o[13]));
  o[8] = null;
  T(() => o[13].setActive(false));
  return true;
}
function k32(a, b, c) {
  if ((n[32] = (n[32] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
function k33(a, b, c) {
  if ((n[33] = (n[33] || 0) + 1) > 3) return true;
  T(() => hold(o[10]));
  return true;
}
function k34(a, b, c) {
  if ((n[34] = (n[34] || 0) + 1) > 3) return true;
  T(() => W().removePhysics3DObject(o[13]));
  T(() => o[10].release());
  return true;
}
o[0] = T(() => new jsb.Skybox());
T(() => S.addChild(o[0]));
o[1] = T(() => body3d(0, 0, 0));
T(() => W().stepSimulate(1 / 60));
o[2] = T(() => component3d(o[1]));
T(() => o[2].syncNodeToPhysics());
o[3] = T(() => (function () { var t = new jsb.Terrain(); t.initHeightMap('height17.png'); return t; })());
o[4] = T(() => vx.Camera.createPerspective(60, 1, 1, 100));
T(() => S.addChild(o[4]));
T(() => o[4].setCameraFlag(2));
T(() => o[4].addChild(o[3]));
T(() => __fz.tick(2));
o[5] = T(() => terrain(0));
T(() => S.addChild(o[5]));
o[6] = T(() => vx.CameraBackgroundBrush.createColorBrush({r: 0, g: 0, b: 1, a: 1}, 1));
o[7] = T(() => vx.Camera.createPerspective(60, 1, 1, 100));
T(() => S.addChild(o[7]));
T(() => o[7].setBackgroundBrush(o[6]));
o[8] = T(() => vx.Camera.createPerspective(60, 1, 1, 100));
T(() => S.addChild(o[8]));
T(() => o[8].setCameraFlag(2));
o[9] = T(() => body3d(0, 0, 0));
o[10] = T(() => body3d(0, 0, 0));
T(() => W().stepSimulate(1 / 60));
o[11] = T(() => jsb.Physics3DPointToPointConstraint.create(o[9], o[10], {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0}));
T(() => W().addPhysics3DConstraint(o[11], true));
T(() => W().stepSimulate(1 / 60));
o[12] = T(() => space());
T(() => o[12].step(1 / 60));
o[13] = T(() => body3d(1, 0, 3));
T(() => W().addPhysics3DObject(o[13]));
T(() => W().stepSimulate(1 / 60));
o[14] = T(() => component3d(o[9]));
T(() => o[14].syncNodeToPhysics());
o[15] = T(() => new cp.Body(Infinity, Infinity));
T(() => o[15].setPos({x: 0, y: 6}));
o[16] = T(() => new cp.GrooveJoint(o[15], o[15], {x: 0, y: 0}, {x: 0, y: 0}, {x: 0, y: 0}));
T(() => o[12].addConstraint(o[16]));
T(() => o[16].setMaxForce(1e300));
T(() => o[0].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 20, z: 0}), vx.CallFunc.create(function (a, b, c) { return k0(a, b, c); }))));
T(() => o[0].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 20, z: 0}), vx.CallFunc.create(function (a, b, c) { return k1(a, b, c); }))));
T(() => o[0].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 20, z: 0}), vx.CallFunc.create(function (a, b, c) { return k2(a, b, c); }))));
T(() => o[1].setCollisionCallback(function (a, b, c) { return k3(a, b, c); }, null));
T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k13(a, b, c); }))));
T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k15(a, b, c); }))));
T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k16(a, b, c); }))));
T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k19(a, b, c); }))));
T(() => o[8].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k20(a, b, c); }))));
T(() => o[8].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(function (a, b, c) { return k21(a, b, c); }))));
T(() => o[9].setCollisionCallback(function (a, b, c) { return k22(a, b, c); }, {}));
T(() => o[9].setCollisionCallback(function (a, b, c) { return k24(a, b, c); }, null));
T(() => o[10].setCollisionCallback(function (a, b, c) { return k25(a, b, c); }, {}));
T(() => o[10].setCollisionCallback(function (a, b, c) { return k26(a, b, c); }, null));
T(() => o[12].addCollisionHandler(0, 0, function (a, b, c) { return k27(a, b, c); }, function (a, b, c) { return k28(a, b, c); }, function (a, b, c) { return k29(a, b, c); }, function (a, b, c) { return k30(a, b, c); }));
T(() => o[13].setCollisionCallback(function (a, b, c) { return k31(a, b, c); }, null));
T(() => o[13].setCollisionCallback(function (a, b, c) { return k33(a, b, c); }, null));
T(() => o[13].setCollisionCallback(function (a, b, c) { return k34(a, b, c); }, null));
T(() => W().stepSimulate(1 / 60));
T(() => W().stepSimulate(1 / 60));
T(() => o[6].getBrushType());
T(() => o[7].removeAllComponents());
T(() => o[14].syncPhysicsToNode());
T(() => o[16].activateBodies());
T(() => o[4].setCameraFlag(2));
T(() => o[16].setMaxForce(1e300));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => __fz.tick(2));
T(() => o[14].syncPhysicsToNode());
T(() => o[9].applyImpulse({x: 0, y: 1e30, z: 0}, {x: 0, y: 0, z: 0}));
__fz.gc();
T(() => o[15].setVel({x: 1e300, y: 0}));
__fz.tick(1);
T(() => o[14].syncNodeToPhysics());
T(() => o[6].init());
__fz.tick(3);
__fz.tick(1);
__fz.tick(3);
__fz.tick(3);
__fz.tick(4);
T(() => o[3].initProperties());
T(() => __fz.tick(1));
T(() => o[14].setEnabled(false));
__fz.tick(1);
T(() => o[5].getIntersectionPoint({origin: {x: 2, y: 50, z: 2}, direction: {x: 0, y: -1, z: 0}}));
T(() => cp.spaceStep(o[12].getHandle(), 1 / 60));
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 2; return vx.ParticleSpiral.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = 'hero.json'; var a1 = 'hero.atlas'; return sp.SkeletonAnimation.create(a0, a1); })()) || T(() => (() => { var a0 = 0.5; var a1 = 1 / 60; var a2 = 4; var a3 = {r: 255, g: 255, b: 255}; var a4 = 'red.png'; return vx.MotionStreak.create(a0, a1, a2, a3, a4); })())), 16383, 'addChild', 0, 0, 1));
T(() => deep(() => K(T(() => (() => { var a0 = (pick('vx.Texture2D', 4) || K(T(() => (() => { var a0 = 'mesh.bin'; var a1 = 'walk'; var a2 = 'beep.wav'; var a3 = 'hero.atlas'; var a4 = 'arm'; var a5 = 'missing.png'; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { return new vx.Texture2D(); })()) || T(() => (() => { return new jsb.TextureCube(); })()))); return vx.ParticleBatchNode.createWithTexture(a0); })()) || T(() => (() => { var a0 = (pick('vx.Texture2D', 5) || K(T(() => (() => { return new jsb.TextureCube(); })()) || T(() => (() => { return new vx.Texture2D(); })()) || T(() => (() => { var a0 = 'hero.png'; var a1 = 'green.png'; var a2 = 'tri.obj'; var a3 = 100000000; var a4 = 'red.png'; var a5 = 'materials/fire.material'; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()))); var a1 = -1; return jsb.BillBoard.createWithTexture(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = 100; return vx.TransitionProgressRadialCW.create(a0, a1); })())), 16384, 'addChild', 1, 0, 2));
__fz.done();
