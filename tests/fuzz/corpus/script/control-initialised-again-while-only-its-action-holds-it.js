// A control button initialised again from script while only its running action holds it.
// vexel-script-fuzz seed 3742
var S = new vx.Scene();
T(() => S.setNavMesh(jsb.NavMesh.create('mesh.bin', 'mesh.geom')));
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[2].setDataSource({}));
  T(() => o[0].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k1(a, b, c); }));
  T(() => o[2].addChild(o[2]));
  T(() => o[0].getOwner().removeFromParent());
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  __fz.gc();
  o[1] = null;
  T(() => o[0].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k2(a, b, c); }));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => place(o[1]));
  T(() => letGo(o[0]));
  T(() => o[2].setUserObject(vx.Node.create()));
  T(() => o[2].setDataSource({}));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  T(() => o[0].getOwner().removeFromParent());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => hold(o[0]));
  T(() => o[4].setUserObject(null));
  T(() => o[3].stop());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[2].cellAtIndex(0));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[2]));
  T(() => o[0].getOwner().removeComponent(o[0]));
  T(() => o[1].removeTargetWithActionForControlEvents({}, function () {}, 511));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].resume());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[1].setUserObject(vx.Node.create()));
  T(() => o[4].stopAllActions());
  T(() => o[4].setUserObject(vx.Node.create()));
  __fz.gc();
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[2].removeAllComponents());
  T(() => o[2].release());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[2].setUserObject(null));
  T(() => o[5].removeFromParentAndCleanup(true));
  T(() => o[2].setDataSource(dataSource(function (a, b, c) { return k11(a, b, c); })));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[2].setDelegate({}));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[5].setUserObject(vx.Node.create()));
  T(() => o[0].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k13(a, b, c); }));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => hold(o[0]));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[4].stopAllActions());
  __fz.gc();
  T(() => o[1].setUserObject(null));
  T(() => o[5].setUserObject(null));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[4].setContainer(vx.Node.create()));
  T(() => o[4].setContainer(vx.Node.create()));
  T(() => { a.removeFromParent(); });
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[4].removeFromParentAndCleanup(true));
  T(() => o[4].setUserObject(vx.Node.create()));
  T(() => hold(o[1]));
  T(() => o[5].addTargetWithActionForControlEvents({}, function (a, b, c) { return k17(a, b, c); }, 511));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  o[4] = null;
  T(() => o[5].setUserObject(null));
  T(() => place(o[5]));
  T(() => o[5].removeTargetWithActionForControlEvents({}, function () {}, 511));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[4].setContainer(vx.Node.create()));
  T(() => o[2].setUserObject(null));
  T(() => o[4].setDelegate({scrollViewDidScroll: function (a, b, c) { return k19(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k22(a, b, c); }}));
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[1].cleanup());
  o[4] = null;
  __fz.gc();
  T(() => o[4].setDelegate({scrollViewDidScroll: function (a, b, c) { return k20(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k21(a, b, c); }}));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[4].setZoomScale(2));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => o[1].sendActionsForControlEvents(511));
  T(() => { a.removeFromParent(); });
  T(() => o[4].setContainer(vx.Node.create()));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[4].removeAllComponents());
  T(() => o[4].setUserObject(vx.Node.create()));
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => o[5].addTargetWithActionForControlEvents({}, function (a, b, c) { return k24(a, b, c); }, 511));
  T(() => o[3].getOwner().removeComponent(o[3]));
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[0].getOwner().removeComponent(o[0]));
  T(() => hold(o[2]));
  T(() => hold(o[5]));
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[4].setUserObject(null));
  T(() => o[5].init());
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => hold(o[3]));
  T(() => o[5].sendActionsForControlEvents(511));
  return true;
}
o[0] = T(() => agent());
T(() => __fz.tick(3));
o[1] = T(() => vx.ControlButton.create('go', 'Arial', 12));
T(() => o[1].addChild(o[1]));
o[2] = T(() => vx.TableView.create(dataSource(function (a, b, c) { return k0(a, b, c); }), {width: 40, height: 40}));
T(() => o[2].addChild(o[2]));
o[3] = T(() => agent());
o[4] = T(() => vx.ScrollView.create({width: 40, height: 40}, vx.Node.create()));
T(() => S.addChild(o[4]));
T(() => o[4].setContentOffset({x: 0, y: -5}));
o[5] = T(() => vx.ControlButton.create('go', 'Arial', 12));
T(() => o[2].addChild(o[5]));
T(() => o[0].move({x: 3, y: 0, z: 8}, function (a, b, c) { return k3(a, b, c); }));
T(() => o[0].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k4(a, b, c); }));
T(() => o[1].addTargetWithActionForControlEvents({}, function (a, b, c) { return k5(a, b, c); }, 511));
T(() => o[1].addTargetWithActionForControlEvents({}, function (a, b, c) { return k6(a, b, c); }, 511));
T(() => o[1].addTargetWithActionForControlEvents(null, function (a, b, c) { return k7(a, b, c); }, 1));
T(() => o[2].setDataSource(dataSource(function (a, b, c) { return k8(a, b, c); })));
T(() => o[2].setDataSource(dataSource(function (a, b, c) { return k9(a, b, c); })));
T(() => o[2].setDataSource(dataSource(function (a, b, c) { return k10(a, b, c); })));
T(() => o[3].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k12(a, b, c); }));
T(() => o[4].setDelegate({scrollViewDidScroll: function (a, b, c) { return k14(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k15(a, b, c); }}));
T(() => o[4].setDelegate({scrollViewDidScroll: function (a, b, c) { return k16(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k18(a, b, c); }}));
T(() => o[4].setDelegate({scrollViewDidScroll: function (a, b, c) { return k23(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k25(a, b, c); }}));
T(() => o[5].addTargetWithActionForControlEvents(null, function (a, b, c) { return k26(a, b, c); }, 1));
__fz.key(124);
T(() => o[5].init());
T(() => o[0].pause());
T(() => o[4].setContentOffset({x: 0, y: -5}));
__fz.tick(2);
__fz.tick(3);
__fz.type('\b');
T(() => o[5].release());
T(() => o[4].setZoomScale(2));
__fz.type('\n');
T(() => o[4].setContentOffset({x: 0, y: -5}));
__fz.tick(2);
__fz.tick(1);
T(() => o[1].sendActionsForControlEvents(511));
T(() => o[0].getOwner().removeComponent(o[0]));
__fz.closeKeyboard();
__fz.tick(2);
T(() => tap(o[2]));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[4].setContentOffset({x: -3, y: 2}, true));
__fz.type('\n');
__fz.done();
