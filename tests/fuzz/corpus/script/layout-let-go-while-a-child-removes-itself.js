// A list view's inner layout let go while an action removes a child from it: the layout's own removal goes on after the child has left.
// vexel-script-fuzz seed 839001076
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].setTouchEnabled(false));
  T(() => o[0].addTouchEventListener(null));
  T(() => hold(o[2]));
  T(() => o[0].removeComponent('JSB_Callbacks'));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[3].release());
  o[1] = null;
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[5].stepToFrame(6));
  T(() => o[1].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k3(a, b, c); }));
  T(() => o[5].getActionTimeline());
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  __fz.gc();
  o[0] = null;
  T(() => hold(o[2]));
  T(() => hold(o[1]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[6].setFrameEventCallFunc(function (a, b, c) { return k5(a, b, c); }));
  T(() => hold(o[2]));
  T(() => o[2].addChild(o[1]));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[2]));
  T(() => o[6].clearFrameEventCallFunc());
  T(() => o[6].clearFrameEventCallFunc());
  T(() => letGo(o[6]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[1].getBone('arm').getDisplayManager().getCurrentDecorativeDisplay());
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[2]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => letGo(o[4]));
  T(() => { a.removeFromParent(); });
  T(() => o[2].runAction(vx.RemoveSelf.create()));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[6].setCurrentFrame(7));
  T(() => o[6].clearFrameEndCallFuncs());
  return true;
}
o[0] = T(() => vxui.ListView.create());
T(() => o[0].addChild(o[0]));
o[1] = T(() => new vxs.Armature('hero'));
o[2] = T(() => new vx.Node());
T(() => o[0].addChild(o[2]));
T(() => o[2].setPosition(32, 32));
T(() => o[2].addChild(o[1]));
o[3] = T(() => keyframe('VisibleFrame', false));
T(() => o[3].setNode(o[0]));
o[4] = T(() => vx.Node.create());
T(() => o[0].addChild(o[4]));
o[5] = T(() => timeline(o[4], false));
o[6] = T(() => actionTimeline(false));
T(() => o[2].runAction(o[6]));
T(() => o[6].gotoFrameAndPlay(0, true));
T(() => o[6].addTimeline(o[5]));
T(() => o[0].addEventListener(function (a, b, c) { return k0(a, b, c); }, {}));
T(() => o[1].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k1(a, b, c); }));
T(() => o[1].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k2(a, b, c); }, {}));
T(() => o[1].getAnimation().setFrameEventCallFunc(function (a, b, c) { return k4(a, b, c); }, {}));
T(() => o[2].runAction(vx.Follow.create(o[1])));
T(() => customListener(function (a, b, c) { return k6(a, b, c); }, o[2]));
T(() => o[2].runAction(vx.TargetedAction.create(o[0], vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); })))));
T(() => scheduler().schedule(function (a, b, c) { return k8(a, b, c); }, o[4], 0, 3, 0, false, 'k'));
T(() => o[6].setFrameEventCallFunc(function (a, b, c) { return k9(a, b, c); }));
T(() => o[5].getActionTimeline());
T(() => o[2].setPosition(32, 32));
T(() => o[6].step(0.2));
__fz.tick(3);
__fz.tick(4);
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[2]));
__fz.tick(4);
T(() => o[4].setPosition(32, 32));
__fz.gc();
__fz.tick(4);
T(() => o[6].setCurrentFrame(7));
T(() => o[3].setTimeline(null));
T(() => o[6].step(0.2));
__fz.key(124);
__fz.tick(2);
__fz.tick(4);
T(() => o[1].getAnimation().playWithIndex(1));
T(() => o[1].getBone('arm').changeDisplayWithIndex(1, true));
__fz.tick(2);
T(() => o[2].setPosition(32, 32));
T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[2]));
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[2]));
__fz.gc();
__fz.tick(1);
T(() => o[1].getAnimation().play('wave'));
__fz.done();
