// A scene given to a replacement while the pending scene's exit callback replaces the scene twice,
// the second time letting go of that scene: the replacement went on with the freed scene.
// vexel-script-fuzz seed 1262001103
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[2].removeAllChildrenWithCleanup(true));
  T(() => o[0].init());
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, o[4])));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[0].stopAllActions());
  T(() => letGo(o[0]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => vx.Director.getInstance().replaceScene(S));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[0])));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[1].getLayer('ground').releaseMap());
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[3].cleanup());
  T(() => o[0].removeAllChildren());
  T(() => { a.removeFromParent(); });
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[3]));
  T(() => vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, o[3])));
  T(() => o[5].removeFromParent());
  T(() => vx.Director.getInstance().replaceScene(o[3]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => scheduler().unscheduleAllForTarget(o[3]));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => vx.Director.getInstance().replaceScene(S));
  T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[4])));
  T(() => o[7].getStencil() && o[7].getStencil().release());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(S));
  o[2] = null;
  T(() => o[4].setOnExitCallback(function (a, b, c) { return k11(a, b, c); }));
  T(() => vx.Director.getInstance().replaceScene(S));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(o[6]));
  T(() => o[6].setOnExitCallback(function (a, b, c) { return k12(a, b, c); }));
  T(() => o[3].setOnExitCallback(function (a, b, c) { return k13(a, b, c); }));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, o[6])));
  T(() => o[6].removeAllChildren());
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[10].removeFromParent());
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  o[6] = null;
  T(() => o[2].addChild(o[10], 1, {x: 0.5, y: 0.5}, {x: 2, y: 0}));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => letGo(o[8]));
  T(() => o[3].removeAllChildren());
  T(() => o[8].release());
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[9]));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => o[9].removeAllChildren());
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[9].getLayer('ground').releaseMap());
  T(() => letGo(o[9]));
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  o[8] = null;
  __fz.gc();
  __fz.gc();
  T(() => vx.Director.getInstance().replaceScene(S));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(o[6]));
  T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[3])));
  __fz.gc();
  T(() => vx.Director.getInstance().replaceScene(o[6]));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[10])));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(o[10]));
  T(() => vx.Director.getInstance().replaceScene(S));
  T(() => o[7].getStencil() && o[7].getStencil().release());
  o[10] = null;
  return true;
}
o[0] = T(() => vx.Scene.create());
T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[0])));
o[1] = T(() => tilemap());
T(() => o[0].addChild(o[1]));
o[2] = T(() => vx.ParallaxNode.create());
T(() => o[1].addChild(o[2]));
o[3] = T(() => vx.Scene.create());
o[4] = T(() => new vx.Scene());
T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[4])));
o[5] = T(() => new vx.ClippingNode());
T(() => S.addChild(o[5]));
T(() => o[5].setInverted(true));
o[6] = T(() => vx.Scene.create());
T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[6])));
o[7] = T(() => vx.ClippingNode.create());
o[8] = T(() => vx.Layer.create());
T(() => S.addChild(o[8]));
T(() => o[8].setPosition(32, 32));
T(() => o[8].addChild(o[7]));
o[9] = T(() => tilemap());
T(() => S.addChild(o[9]));
T(() => o[9].getLayer('ground').getTileAt({x: 1, y: 2}).setPosition(3, 3));
o[10] = T(() => vx.Scene.create());
T(() => vx.Director.getInstance().replaceScene(o[10]));
T(() => o[0].setOnExitCallback(function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].setOnExitCallback(function (a, b, c) { return k1(a, b, c); }));
T(() => o[0].setOnExitCallback(function (a, b, c) { return k2(a, b, c); }));
T(() => o[1].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
T(() => o[1].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => o[1].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => o[2].addChild(o[9], 1, {x: 0.5, y: 0.5}, {x: 2, y: 0}));
T(() => o[2].addChild(vx.Sprite.create('red.png'), 2, {x: 2, y: 1}, {x: 0, y: 3}));
T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[3].setOnExitCallback(function (a, b, c) { return k7(a, b, c); }));
T(() => o[3].setOnEnterCallback(function (a, b, c) { return k8(a, b, c); }));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => o[4].setOnExitCallback(function (a, b, c) { return k10(a, b, c); }));
T(() => o[5].addChild(vx.Sprite.create('green.png')));
T(() => o[5].setStencil(o[0]));
T(() => o[6].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
T(() => o[7].addChild(vx.Sprite.create('green.png')));
T(() => o[7].addChild(vx.Sprite.create('green.png')));
T(() => keyListener(o[8], function (a, b, c) { return k15(a, b, c); }));
T(() => o[8].schedule(function (a, b, c) { return k16(a, b, c); }, 0));
T(() => vx.Director.getInstance().getTextureCache().addImageAsync('green.png', function (a, b, c) { return k17(a, b, c); }));
T(() => touchListener(o[9].getLayer('ground').getTileAt({x: 2, y: 0}), function (a, b, c) { return k18(a, b, c); }));
T(() => o[9].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k19(a, b, c); }))));
T(() => o[10].setOnExitCallback(function (a, b, c) { return k20(a, b, c); }));
T(() => o[10].setOnEnterCallback(function (a, b, c) { return k21(a, b, c); }));
T(() => o[10].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k22(a, b, c); }))));
__fz.tick(4);
T(() => o[8].setPosition(32, 32));
__fz.gc();
__fz.tick(3);
T(() => vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, o[6])));
__fz.gc();
T(() => __fz.tick(2));
T(() => o[1].getLayer('ground').getTileAt({x: 0, y: 0}).setVisible(false));
__fz.tick(1);
__fz.tick(2);
T(() => __fz.tick(1));
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[8]));
T(() => o[9].getLayer('ground').getTileGIDAt({x: 3, y: 3}));
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[8]));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.key(6);
T(() => __fz.tick(2));
T(() => o[8].setPosition(32, 32));
T(() => vx.Director.getInstance().replaceScene(o[3]));
T(() => o[9].getLayer('ground').getTileGIDAt({x: 3, y: 3}));
T(() => vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, o[6])));
__fz.tick(3);
__fz.gc();
T(() => __fz.tick(2));
__fz.done();
