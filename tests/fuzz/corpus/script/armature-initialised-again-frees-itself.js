// An armature initialised again from script lets go of its last holder while its init runs.
// vexel-script-fuzz seed 110008666
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].getBone('arm').removeDisplay(0));
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[0]));
  T(() => o[0].getBone('arm').removeDisplay(1));
  T(() => o[0].getBone('arm').changeDisplayWithIndex(1, true));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  o[7] = null;
  __fz.gc();
  T(() => o[0].setUserObject(vx.Node.create()));
  T(() => o[0].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k2(a, b, c); }, {}));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[3].setTotalParticles(0));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[4].removeAllChildren());
  T(() => o[0].getBone('arm').removeDisplay(1));
  __fz.gc();
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => hold(o[5]));
  T(() => o[0].cleanup());
  T(() => o[2].release());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => hold(o[6]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[1].setTotalParticles(0));
  T(() => o[4].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k7(a, b, c); }));
  T(() => o[9].setNode(null));
  o[6] = null;
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => hold(o[8]));
  T(() => o[4].removeAllChildren());
  T(() => hold(o[9]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[5].release());
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[9].getNode());
  __fz.gc();
  T(() => hold(o[5]));
  T(() => o[0].removeFromParent());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[7].init('hero'));
  T(() => o[2].release());
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[8].setNode(null));
  T(() => hold(o[8]));
  T(() => o[3].release());
  T(() => o[9].getTimeline());
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => { a.removeFromParent(); });
  T(() => o[4].removeFromParentAndCleanup(true));
  o[7] = null;
  return true;
}
o[0] = T(() => vxs.Armature.create('hero'));
T(() => S.addChild(o[0]));
T(() => o[0].getAnimation().play('walk'));
o[1] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
o[2] = T(() => vx.Node.create());
T(() => S.addChild(o[2]));
T(() => o[2].addChild(o[1]));
T(() => o[1].resetSystem());
o[3] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[3]));
o[4] = T(() => new vxs.Armature('hero'));
T(() => o[1].addChild(o[4]));
T(() => o[4].getAnimation().play('walk'));
o[5] = T(() => vx.Node.create());
T(() => o[0].addChild(o[5]));
T(() => o[5].setPosition(32, 32));
o[6] = T(() => timeline(o[5], true));
o[7] = T(() => vxs.Armature.create('hero'));
T(() => o[4].addChild(o[7]));
o[8] = T(() => timeline(o[1], true));
T(() => o[8].gotoFrame(3));
o[9] = T(() => keyframe('EventFrame', true));
T(() => o[9].setNode(o[4]));
T(() => o[0].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k1(a, b, c); }, {}));
T(() => o[0].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k3(a, b, c); }, {}));
T(() => o[1].setAutoRemoveOnFinish(true));
T(() => o[1].setAutoRemoveOnFinish(true));
T(() => o[1].setAutoRemoveOnFinish(true));
T(() => touchListener(o[2], function (a, b, c) { return k4(a, b, c); }));
T(() => keyListener(o[2], function (a, b, c) { return k5(a, b, c); }));
T(() => touchListener(o[2], function (a, b, c) { return k6(a, b, c); }));
T(() => o[3].setAutoRemoveOnFinish(true));
T(() => o[3].setAutoRemoveOnFinish(true));
T(() => o[3].setAutoRemoveOnFinish(true));
T(() => o[4].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k8(a, b, c); }, {}));
T(() => o[5].setOnExitCallback(function (a, b, c) { return k9(a, b, c); }));
T(() => o[7].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k10(a, b, c); }, {}));
T(() => o[7].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k11(a, b, c); }));
T(() => o[7].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k12(a, b, c); }, {}));
__fz.tick(1);
T(() => o[0].init('hero'));
T(() => o[5].setPosition(32, 32));
T(() => o[4].getBone('arm').changeDisplayWithIndex(1, true));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[4].getAnimation().getCurrentMovementID());
__fz.tick(4);
__fz.key(124);
T(() => o[5].setPosition(32, 32));
T(() => o[8].stepToFrame(6));
__fz.tick(4);
__fz.tick(2);
T(() => o[3].resetSystem());
T(() => o[6].stepToFrame(6));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[6].getActionTimeline());
T(() => o[7].getAnimation().playWithIndex(1));
__fz.tick(1);
__fz.gc();
T(() => o[5].setPosition(32, 32));
T(() => o[8].getActionTimeline());
T(() => o[5].setPosition(32, 32));
__fz.tick(3);
T(() => o[8].removeFrame(o[8].getFrames()[0]));
__fz.tick(3);
T(() => o[1].resetSystem());
__fz.key(124);
__fz.tick(1);
T(() => o[6].removeFrame(o[6].getFrames()[0]));
T(() => o[9].getTimeline());
T(() => o[7].release());
__fz.tick(4);
T(() => o[1].setTotalParticles(0));
T(() => o[0].update(0.1));
T(() => o[7].getAnimation().gotoAndPlay(4));
__fz.gc();
__fz.done();
