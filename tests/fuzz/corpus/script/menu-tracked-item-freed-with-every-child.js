// A menu's tracked item freed by a script taking every child out of the menu, then the menu exiting with the director's end.
// vexel-script-fuzz seed 876000349
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[3].setEnabled(true));
  T(() => o[3].removeAllComponents());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => dispatcher().removeCustomListeners('fz'));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[1]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  T(() => o[3].removeAllChildren());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => letGo(o[4]));
  T(() => o[0].setTexture(null));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  o[5] = null;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[3]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[5].stopAllActions());
  o[3] = null;
  T(() => o[2].release());
  T(() => o[0].setTexture(null));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[3].getChildren()[0].setCallback(null));
  T(() => letGo(o[1]));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[3].getChildren()[0].unselected());
  o[4] = null;
  T(() => o[2].setEnabled(false));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[3].setEnabled(false));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[1]));
  T(() => o[5].getLayer('ground').releaseMap());
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  o[5] = null;
  T(() => { a.removeFromParent(); });
  T(() => o[5].getLayer('ground').setTileGID(3, {x: 2, y: 2}));
  T(() => dispatcher().setEnabled(false));
  return true;
}
o[0] = T(() => new vx.Sprite('green.png'));
T(() => S.addChild(o[0]));
o[1] = T(() => vx.Node.create());
T(() => o[0].addChild(o[1]));
o[2] = T(() => vx.Director.getInstance().getEventDispatcher().addCustomListener('fz', function (a, b, c) { return k0(a, b, c); }));
T(() => fire());
o[3] = T(() => menu(function (a, b, c) { return k1(a, b, c); }, false));
T(() => S.addChild(o[3]));
o[4] = T(() => vx.Node.create());
T(() => S.addChild(o[4], 3));
o[5] = T(() => tilemap());
T(() => S.addChild(o[5]));
T(() => touchListener(o[0], function (a, b, c) { return k2(a, b, c); }));
T(() => customListener(function (a, b, c) { return k3(a, b, c); }, o[1]));
T(() => o[1].scheduleOnce(function (a, b, c) { return k4(a, b, c); }, 0.02));
T(() => o[1].setOnEnterCallback(function (a, b, c) { return k5(a, b, c); }));
T(() => o[3].getChildren()[0].setCallback(function (a, b, c) { return k6(a, b, c); }));
T(() => o[3].getChildren()[0].setCallback(function (a, b, c) { return k7(a, b, c); }));
T(() => o[3].getChildren()[0].setCallback(function (a, b, c) { return k8(a, b, c); }));
T(() => o[4].setOnExitCallback(function (a, b, c) { return k9(a, b, c); }));
T(() => o[5].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); }))));
T(() => touchListener(o[5].getLayer('ground').getTileAt({x: 2, y: 0}), function (a, b, c) { return k11(a, b, c); }));
T(() => touchListener(o[5].getLayer('ground').getTileAt({x: 2, y: 0}), function (a, b, c) { return k12(a, b, c); }));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.tick(3);
T(() => o[5].getLayer('ground').getTileAt({x: 2, y: 0}).removeFromParent());
T(() => o[4].setPosition(32, 32));
T(() => __fz.tick(1));
T(() => tapItem(o[3]));
__fz.tick(2);
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[1]));
T(() => o[5].getLayer('ground').getTileGIDAt({x: 3, y: 3}));
__fz.tick(1);
T(() => o[3].removeAllComponents());
__fz.tick(3);
__fz.tick(1);
T(() => o[2].setEnabled(true));
T(() => o[2].setEnabled(false));
__fz.tick(4);
__fz.tick(1);
__fz.tick(1);
T(() => o[5].getLayer('ground').getTileAt({x: 0, y: 0}).setVisible(false));
__fz.type('\n');
T(() => o[3].getChildren()[0].activate());
T(() => o[0].setPosition(30, 30));
T(() => o[1].setPosition(32, 32));
__fz.tick(3);
__fz.tick(4);
__fz.tick(1);
__fz.done();
