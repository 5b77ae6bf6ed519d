// A bone's display manager given another bone, then a display made current: the packed pose of the
// first bone's armature kept the skin it let go of. vexel-script-fuzz seed 6263
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => letGo(o[3]));
  T(() => o[3].setNode(null));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => hold(o[0]));
  T(() => o[0].removeTimeline(o[0].getTimelines()[0]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  o[1] = null;
  T(() => o[1].removeAllChildren());
  T(() => hold(o[1]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  o[3] = null;
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => hold(o[1]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[2].setPosition(32, 32));
  T(() => o[5].setNode(null));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].getActionTimeline());
  T(() => hold(o[3]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[4].getBone('arm').removeDisplay(1));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[5].setTimeline(null));
  T(() => o[4].getBone('arm').getDisplayManager().setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create()));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[1]));
  T(() => o[4].getBone('arm').getDisplayManager().init(vxs.Bone.create('other')));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[0].clearFrameEndCallFuncs());
  T(() => o[6].step(0.2));
  return true;
}
o[0] = T(() => actionTimeline(false));
o[1] = T(() => new vx.Node());
T(() => o[1].addChild(o[1]));
T(() => o[1].runAction(o[0]));
o[2] = T(() => vx.Node.create());
T(() => o[1].addChild(o[2]));
o[3] = T(() => timeline(o[2], false));
T(() => o[0].addTimeline(o[3]));
o[4] = T(() => vxs.Armature.create('hero'));
T(() => S.addChild(o[4]));
T(() => o[4].getAnimation().play('walk'));
o[5] = T(() => keyframe('PositionFrame', true));
T(() => o[3].addFrame(o[5]));
T(() => o[5].getTimeline());
o[6] = T(() => actionTimeline(true));
T(() => o[0].setLastFrameCallFunc(function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].addFrameEndCallFunc(2, 'end', function (a, b, c) { return k1(a, b, c); }));
T(() => o[0].setLastFrameCallFunc(function (a, b, c) { return k2(a, b, c); }));
T(() => keyListener(o[1], function (a, b, c) { return k3(a, b, c); }));
T(() => o[1].setOnExitCallback(function (a, b, c) { return k4(a, b, c); }));
T(() => touchListener(o[1], function (a, b, c) { return k5(a, b, c); }));
T(() => o[2].scheduleOnce(function (a, b, c) { return k6(a, b, c); }, 0.02));
T(() => o[2].setOnExitCallback(function (a, b, c) { return k7(a, b, c); }));
T(() => o[4].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k8(a, b, c); }, {}));
T(() => o[4].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k9(a, b, c); }));
T(() => o[4].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k10(a, b, c); }, {}));
T(() => o[6].addFrameEndCallFunc(2, 'end', function (a, b, c) { return k11(a, b, c); }));
T(() => o[2].setPosition(32, 32));
__fz.type('\n');
__fz.closeKeyboard();
T(() => o[5].release());
T(() => o[0].gotoFrameAndPlay(0, true));
T(() => o[6].clearFrameEventCallFunc());
__fz.tick(1);
T(() => o[4].getAnimation().gotoAndPlay(4));
__fz.key(6);
T(() => o[0].step(1 / 60));
__fz.type('\b');
T(() => o[5].getNode());
T(() => o[5].getTimeline() && o[5].getTimeline().getActionTimeline());
T(() => o[5].getNode());
T(() => o[2].setPosition(32, 32));
T(() => o[4].getAnimation().gotoAndPlay(4));
__fz.tick(1);
T(() => o[0].clearFrameEndCallFuncs());
T(() => o[1].setPosition(32, 32));
T(() => o[6].gotoFrameAndPause(5));
__fz.tick(4);
T(() => o[4].update(0.1));
T(() => o[1].setPosition(32, 32));
T(() => o[6].setCurrentFrame(7));
__fz.gc();
T(() => o[2].setPosition(32, 32));
T(() => o[2].setPosition(32, 32));
__fz.tick(4);
T(() => o[1].setPosition(32, 32));
T(() => o[2].setPosition(32, 32));
__fz.gc();
T(() => o[5].setNode(null));
__fz.gc();
__fz.tick(4);
__fz.key(6);
__fz.tick(1);
__fz.gc();
T(() => o[2].setPosition(32, 32));
__fz.done();
