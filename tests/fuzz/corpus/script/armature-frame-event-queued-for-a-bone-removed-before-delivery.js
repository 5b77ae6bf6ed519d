// A movement listener that updates its armature (the frame events this raises wait for the next
// update) and then removes the bone those events name: the next update read the freed bone.
// vexel-script-fuzz seed 1294000188
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[3].release());
  T(() => hold(o[1]));
  T(() => letGo(o[5]));
  T(() => o[1].release());
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => hold(o[1]));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[5].setActionTimeline(null));
  T(() => o[2].getBone('arm').removeDisplay(0));
  T(() => o[2].getBone('arm').getDisplayManager().getCurrentDecorativeDisplay());
  T(() => o[2].release());
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[2].runAction(vx.RemoveSelf.create()));
  T(() => letGo(o[4]));
  T(() => o[3].release());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[3].getBone('arm').removeDisplay(0));
  T(() => o[1].getBone('arm').removeDisplay(1));
  T(() => o[3].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k5(a, b, c); }, {}));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[3].update(0.1));
  T(() => vxs.ArmatureDataManager.getInstance().removeAnimationData('hero'));
  T(() => o[1].getBone('arm').getDisplayManager().setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create()));
  T(() => o[3].removeBone(o[3].getBone('arm'), true));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[3].getBone('arm').getDisplayManager().setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create()));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[4].setFrameEventCallFunc(function (a, b, c) { return k8(a, b, c); }));
  __fz.gc();
  T(() => o[0].setTotalParticles(0));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[5].removeFrame(o[5].getFrames()[0]));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
o[0] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[0]));
o[1] = T(() => vxs.Armature.create('hero'));
T(() => S.addChild(o[1]));
T(() => o[1].getAnimation().play('walk'));
o[2] = T(() => new vxs.Armature('hero'));
T(() => o[0].addChild(o[2]));
T(() => o[2].getAnimation().play('walk'));
o[3] = T(() => vxs.Armature.create('hero'));
T(() => S.addChild(o[3]));
T(() => o[3].getAnimation().play('walk'));
o[4] = T(() => actionTimeline(true));
o[5] = T(() => timeline(o[3], false));
T(() => o[4].addTimeline(o[5]));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[1].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k0(a, b, c); }, {}));
T(() => o[1].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k1(a, b, c); }, {}));
T(() => o[2].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k2(a, b, c); }, {}));
T(() => o[2].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k3(a, b, c); }));
T(() => o[3].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k4(a, b, c); }, {}));
T(() => o[3].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k6(a, b, c); }, {}));
T(() => o[3].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k7(a, b, c); }, {}));
T(() => o[4].setLastFrameCallFunc(function (a, b, c) { return k9(a, b, c); }));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[2].getAnimation().getCurrentMovementID());
T(() => o[3].getAnimation().play('walk'));
T(() => o[2].getBone('arm').addDisplay(vxs.Skin.create('red.png'), 0));
__fz.tick(3);
T(() => o[3].getAnimation().stop());
T(() => o[5].setActionTimeline(null));
__fz.tick(1);
T(() => o[5].stepToFrame(6));
__fz.tick(4);
__fz.type('\n');
__fz.tick(3);
T(() => o[2].getBone('arm').getDisplayManager().getCurrentDecorativeDisplay());
T(() => o[1].getBone('arm').getDisplayManager().getCurrentDecorativeDisplay());
__fz.tick(3);
T(() => o[5].gotoFrame(3));
T(() => o[4].setCurrentFrame(7));
T(() => o[1].getBone('arm').getDisplayManager().init(vxs.Bone.create('other')));
T(() => o[1].getBone('arm').getDisplayManager().setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create()));
T(() => o[3].getBone('arm').getDisplayManager().getCurrentDecorativeDisplay());
__fz.key(6);
T(() => o[2].getAnimation().getCurrentMovementID());
T(() => o[4].clearFrameEventCallFunc());
T(() => o[3].getAnimation().play('walk'));
__fz.tick(4);
__fz.tick(1);
T(() => o[2].getAnimation().gotoAndPlay(4));
__fz.key(6);
T(() => o[2].getBone('arm').removeDisplay(1));
T(() => o[2].getAnimation().gotoAndPlay(4));
__fz.tick(4);
T(() => o[4].gotoFrameAndPlay(0, true));
T(() => o[2].update(0.1));
__fz.tick(3);
__fz.tick(2);
__fz.tick(2);
T(() => o[4].removeTimeline(o[4].getTimelines()[0]));
T(() => o[1].getBone('arm').changeDisplayWithIndex(1, true));
T(() => o[2].getBone('arm').changeDisplayWithIndex(1, true));
__fz.done();
