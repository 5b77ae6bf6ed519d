// An armature drawn into a render texture between frames, then initialised again by script before the render draws its old skins.
// vexel-script-fuzz seed 880001800
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => scheduler().pauseTarget(o[5]));
  T(() => o[5].setSprite(null));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => dispatcher().removeCustomListeners('fz'));
  T(() => o[4].removeFrame(o[4].getFrames()[0]));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => scheduler().unscheduleAllForTarget(o[0]));
  T(() => o[0].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k3(a, b, c); }));
  T(() => o[0].getBone('arm').removeDisplay(1));
  T(() => dispatcher().setEnabled(false));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => vxs.ArmatureDataManager.getInstance().removeAnimationData('hero'));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => hold(o[1]));
  T(() => o[0].init('hero'));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[1].cleanup());
  T(() => scheduler().unscheduleAllForTarget(o[11]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[11].removeAllChildren());
  __fz.gc();
  T(() => hold(o[1]));
  T(() => letGo(o[1]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[1].release());
  T(() => o[2].removeTimeline(o[2].getTimelines()[0]));
  T(() => o[12].setEnabled(false));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => letGo(o[2]));
  o[9] = null;
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => letGo(o[2]));
  T(() => o[12].release());
  T(() => o[11].removeAllChildren());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[0].getBone('arm').getDisplayManager().initDisplayList(null));
  T(() => letGo(o[12]));
  T(() => o[5].saveToFile('rt.png', 0, true, function (a, b, c) { return k11(a, b, c); }));
  T(() => o[10].addChild(vx.Sprite.create('green.png')));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[0].getBone('arm').getDisplayManager().setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create()));
  T(() => o[5].saveToFile('rt.png', 0, true, function (a, b, c) { return k12(a, b, c); }));
  T(() => hold(o[6]));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[9].getLayer('ground').setTileGID(0, {x: 1, y: 2}));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => hold(o[2]));
  T(() => o[6].clearFrameEndCallFuncs());
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[9].getLayer('ground').getTileAt({x: 0, y: 0}).setVisible(false));
  T(() => hold(o[2]));
  return true;
}
o[0] = T(() => new vxs.Armature('hero'));
o[1] = T(() => vx.Node.create());
T(() => S.addChild(o[1], 3));
T(() => o[1].addChild(o[0]));
T(() => o[0].getAnimation().play('walk'));
o[2] = T(() => actionTimeline(false));
o[3] = T(() => keyframe('EventFrame', true));
o[4] = T(() => timeline(o[0], false));
T(() => o[2].addTimeline(o[4]));
T(() => o[4].gotoFrame(3));
T(() => o[4].addFrame(o[3]));
o[5] = T(() => vx.RenderTexture.create(16, 16));
T(() => S.addChild(o[5]));
o[6] = T(() => actionTimeline(true));
T(() => o[0].runAction(o[6]));
o[7] = T(() => vx.ClippingNode.create());
T(() => S.addChild(o[7]));
o[8] = T(() => customListener(function (a, b, c) { return k0(a, b, c); }, null));
T(() => fire());
o[9] = T(() => tilemap());
T(() => o[5].addChild(o[9]));
T(() => o[9].getLayer('ground').getTileAt({x: 1, y: 2}).setPosition(3, 3));
o[10] = T(() => vx.ClippingNode.create());
T(() => S.addChild(o[10]));
o[11] = T(() => vx.ParallaxNode.create());
T(() => o[9].addChild(o[11]));
o[12] = T(() => customListener(function (a, b, c) { return k1(a, b, c); }, o[7]));
T(() => o[0].getAnimation().setMovementEventCallFunc(function (a, b, c) { return k2(a, b, c); }, {}));
T(() => scheduler().schedule(function (a, b, c) { return k4(a, b, c); }, o[1], 0, 3, 0, false, 'k'));
T(() => customListener(function (a, b, c) { return k5(a, b, c); }, o[1]));
T(() => o[1].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[2].setLastFrameCallFunc(function (a, b, c) { return k7(a, b, c); }));
T(() => o[2].setFrameEventCallFunc(function (a, b, c) { return k8(a, b, c); }));
T(() => o[2].setFrameEventCallFunc(function (a, b, c) { return k9(a, b, c); }));
T(() => o[5].saveToFile('rt.jpg', true, function (a, b, c) { return k10(a, b, c); }));
T(() => o[6].setLastFrameCallFunc(function (a, b, c) { return k13(a, b, c); }));
T(() => o[7].addChild(vx.Sprite.create('green.png')));
T(() => o[7].setStencil(o[1]));
T(() => o[9].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
T(() => o[10].addChild(vx.Sprite.create('green.png')));
T(() => o[11].addChild(o[9], 1, {x: 0.5, y: 0.5}, {x: 2, y: 0}));
T(() => o[11].addChild(vx.Sprite.create('red.png'), 2, {x: 2, y: 1}, {x: 0, y: 3}));
T(() => o[6].step(0.2));
__fz.type('\n');
__fz.tick(3);
T(() => rtDraw(o[5], o[7]));
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[1]));
T(() => o[6].step(0.2));
__fz.tick(2);
T(() => o[1].setPosition(32, 32));
__fz.tick(2);
__fz.tick(3);
T(() => o[6].setCurrentFrame(7));
T(() => __fz.tick(1));
__fz.tick(3);
T(() => o[6].gotoFrameAndPause(5));
__fz.key(6);
T(() => o[3].getTimeline());
__fz.tick(1);
T(() => o[7].setAlphaThreshold(0.5));
__fz.key(6);
T(() => o[0].getBone('arm').getDisplayManager().getCurrentDecorativeDisplay());
T(() => o[4].stepToFrame(6));
T(() => o[10].setAlphaThreshold(0.5));
T(() => fire());
T(() => o[6].step(1 / 60));
T(() => o[7].setInverted(true));
T(() => o[0].getAnimation().play('wave'));
__fz.tick(4);
T(() => o[3].getTimeline());
__fz.tick(3);
T(() => o[2].release());
__fz.closeKeyboard();
T(() => o[2].step(1 / 60));
T(() => o[6].step(1 / 60));
__fz.tick(2);
__fz.key(6);
T(() => fire());
__fz.done();
