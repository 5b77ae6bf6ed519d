// vexel-script-fuzz seed 272629 (deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(8));
  T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[0], function (a, b, c) { return k1(a, b, c); }), 2));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[0], function (a, b, c) { return k2(a, b, c); }), 2));
  T(() => o[0].release());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => hold(o[0]));
  T(() => o[0].release());
  __fz.gc();
  T(() => { a.removeFromParent(); });
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => hold(o[1]));
  T(() => o[0].downloadFailedAssets());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[2], function (a, b, c) { return k5(a, b, c); }), 2));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeAllListeners());
  o[0] = null;
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[1].release());
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(8));
  T(() => { a.removeFromParent(); });
  T(() => o[3].release());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[0].downloadFailedAssets());
  __fz.gc();
  T(() => o[3].onerror = function (a, b, c) { return k9(a, b, c); });
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[3].readyState);
  T(() => o[3].onerror = null);
  __fz.gc();
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  T(() => o[1].onclose = null);
  T(() => o[1].close());
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[2].release());
  T(() => letGo(o[2]));
  T(() => o[0].release());
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  o[1] = null;
  T(() => o[3].onerror = null);
  T(() => hold(o[0]));
  T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[0], function (a, b, c) { return k14(a, b, c); }), 2));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[1].onclose = function (a, b, c) { return k15(a, b, c); });
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
o[0] = T(() => hotUpdate(function (a, b, c) { return k0(a, b, c); }));
o[1] = T(() => socket(function (a, b, c) { return k3(a, b, c); }));
o[2] = T(() => hotUpdate(function (a, b, c) { return k4(a, b, c); }));
T(() => o[2].update());
o[3] = T(() => socket(function (a, b, c) { return k6(a, b, c); }));
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[0], function (a, b, c) { return k7(a, b, c); }), 2));
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[0], function (a, b, c) { return k8(a, b, c); }), 2));
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[0], function (a, b, c) { return k10(a, b, c); }), 2));
T(() => o[1].onerror = function (a, b, c) { return k11(a, b, c); });
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[2], function (a, b, c) { return k12(a, b, c); }), 2));
T(() => o[3].onerror = function (a, b, c) { return k13(a, b, c); });
T(() => o[1].readyState);
T(() => __fz.tick(2));
__fz.key(6);
__fz.tick(2);
__fz.tick(4);
T(() => o[1].onerror = null);
__fz.gc();
__fz.tick(4);
__fz.tick(3);
__fz.gc();
__fz.tick(4);
T(() => o[3].send('x'));
__fz.type('\n');
__fz.type('\b');
T(() => o[0].getLocalManifest().getVersion());
__fz.tick(2);
T(() => o[2].getState());
__fz.tick(3);
T(() => wait(20));
T(() => o[2].getRemoteManifest().isLoaded());
T(() => o[1].readyState);
T(() => wait(20));
T(() => o[1].send('x'));
__fz.closeKeyboard();
__fz.type('z');
T(() => o[1].readyState);
__fz.key(124);
T(() => o[2].checkUpdate());
T(() => o[0].checkUpdate());
__fz.tick(4);
__fz.tick(1);
T(() => o[0].retain());
__fz.gc();
__fz.tick(3);
__fz.tick(3);
__fz.tick(2);
T(() => o[2].retain());
T(() => o[1].onerror = null);
T(() => o[1].close());
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 'height17.png'; var a1 = 'missing.png'; var a2 = 16; var a3 = 2; return vx.Label.createWithBMFont(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 0.5; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { var a0 = 0.25; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 0.25; var a1 = {x: 4, y: 0}; return vx.TransitionRotoZoom.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionMoveInL(); })()) || T(() => (() => { return new vx.TransitionFlipY(); })()))); return vx.TransitionProgressOutIn.create(a0, a1); })()) || T(() => (() => { var a0 = 'VXAnimate3DDisplayedNotification'; var a1 = {width: 40, height: 40}; return vx.TransitionFadeDown.create(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { var a0 = 100; var a1 = pick('vx.Scene', 5); return vx.TransitionProgressHorizontal.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 1); return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 4); return vx.TransitionProgressVertical.create(a0, a1); })()))); return vx.TransitionJumpZoom.create(a0, a1); })()))); return vx.TransitionJumpZoom.create(a0, a1); })()) || T(() => (() => { var a0 = 'wave.v3t'; var a1 = 'actions.json'; var a2 = 3; var a3 = 0.5; var a4 = {x: 2, y: 3}; return vx.LabelBMFont.create(a0, a1, a2, a3, a4); })())), 4000, 'addChild', 0, 1, 0));
__fz.done();
