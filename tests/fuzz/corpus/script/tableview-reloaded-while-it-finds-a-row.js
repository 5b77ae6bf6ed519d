// A table view whose data source reloads it while the table looks up a touched row.
// vexel-script-fuzz seed 1268
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[8].getOwner().removeFromParent());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[5].setUserObject(vx.Node.create()));
  o[3] = null;
  T(() => { a.removeFromParent(); });
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[0].removeAllComponents());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[0].setDataSource(dataSource(function (a, b, c) { return k5(a, b, c); })));
  o[1] = null;
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[0].setDataSource({}));
  T(() => o[0].removeCellAtIndex(0));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[7].release());
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[1].setContentOffset({x: 0, y: -5}));
  T(() => o[0].setUserObject(null));
  T(() => o[2].setUserObject(null));
  T(() => o[1].setDelegate({}));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[1].setUserObject(null));
  T(() => o[1].setDelegate({scrollViewDidScroll: function (a, b, c) { return k9(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k10(a, b, c); }}));
  T(() => W().removePhysics3DObject(o[3]));
  T(() => o[2].setUserObject(vx.Node.create()));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => W().removePhysics3DConstraint(o[7]));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  o[1] = null;
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  o[1] = null;
  T(() => o[2].cleanup());
  T(() => o[1].removeFromParentAndCleanup(true));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[1].setDelegate({scrollViewDidScroll: function (a, b, c) { return k14(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k15(a, b, c); }}));
  T(() => letGo(o[1]));
  T(() => o[1].init());
  T(() => hold(o[7]));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  o[3] = null;
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[1].setUserObject(vx.Node.create()));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => hold(o[8]));
  T(() => o[2].setDelegate({scrollViewDidScroll: function (a, b, c) { return k17(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k20(a, b, c); }}));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => o[4].syncNodeToPhysics());
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[2]));
  T(() => o[2].setDelegate({scrollViewDidScroll: function (a, b, c) { return k18(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k19(a, b, c); }}));
  __fz.gc();
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[8].syncPhysicsToNode());
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[5].addChild(o[2]));
  T(() => o[3].release());
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[0]));
  T(() => o[8].getOwner().removeFromParent());
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[2].setUserObject(vx.Node.create()));
  T(() => o[2].setContainer(vx.Node.create()));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => o[8].setPhysics3DObject(null));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[2].setContentOffset({x: 0, y: -5}));
  T(() => o[8].release());
  o[5] = null;
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => o[2].setUserObject(null));
  o[2] = null;
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[2].setUserObject(null));
  o[4] = null;
  T(() => o[4].setEnabled(true));
  T(() => o[5].setUserObject(null));
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  T(() => o[2].setUserObject(null));
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => hold(o[4]));
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[2]));
  T(() => W().stepSimulate(1 / 60));
  T(() => o[8].setEnabled(false));
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => letGo(o[3]));
  T(() => o[5].setDelegate({}));
  T(() => o[6].clearTrack(0));
  T(() => o[5].setDelegate({scrollViewDidScroll: function (a, b, c) { return k28(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k31(a, b, c); }}));
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  T(() => o[1].setUserObject(vx.Node.create()));
  T(() => o[5].release());
  T(() => o[5].setDelegate({scrollViewDidScroll: function (a, b, c) { return k29(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k30(a, b, c); }}));
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  T(() => W().stepSimulate(1 / 60));
  return true;
}
function k30(a, b, c) {
  if ((n[30] = (n[30] || 0) + 1) > 3) return true;
  T(() => o[5].setUserObject(vx.Node.create()));
  return true;
}
function k31(a, b, c) {
  if ((n[31] = (n[31] || 0) + 1) > 3) return true;
  o[5] = null;
  T(() => o[2].setDelegate({}));
  T(() => o[5].removeAllComponents());
  T(() => o[5].release());
  return true;
}
function k32(a, b, c) {
  if ((n[32] = (n[32] || 0) + 1) > 3) return true;
  __fz.gc();
  o[5] = null;
  T(() => o[1].setContainer(vx.Node.create()));
  return true;
}
function k33(a, b, c) {
  if ((n[33] = (n[33] || 0) + 1) > 3) return true;
  o[5] = null;
  return true;
}
function k34(a, b, c) {
  if ((n[34] = (n[34] || 0) + 1) > 3) return true;
  T(() => o[3].release());
  return true;
}
function k35(a, b, c) {
  if ((n[35] = (n[35] || 0) + 1) > 3) return true;
  T(() => o[6].clearTrack(0));
  T(() => o[0].setUserObject(vx.Node.create()));
  return true;
}
function k36(a, b, c) {
  if ((n[36] = (n[36] || 0) + 1) > 3) return true;
  T(() => o[6].setEndListener(function (a, b, c) { return k37(a, b, c); }));
  return true;
}
function k37(a, b, c) {
  if ((n[37] = (n[37] || 0) + 1) > 3) return true;
  T(() => o[6].setAnimation(0, 'walk', false));
  T(() => o[6].setAnimation(0, 'walk', true));
  T(() => o[6].setUserObject(null));
  T(() => { a.removeFromParent(); });
  return true;
}
o[0] = T(() => (function () { var t = new vx.TableView(); t._init(dataSource(function (a, b, c) { return k0(a, b, c); }), {width: 40, height: 40}); return t; })());
T(() => S.addChild(o[0]));
o[1] = T(() => vx.ScrollView.create({width: 40, height: 40}, vx.Node.create()));
T(() => S.addChild(o[1]));
T(() => o[1].setContentOffset({x: 0, y: -5}));
o[2] = T(() => vx.ScrollView.create({width: 40, height: 40}));
T(() => S.addChild(o[2]));
T(() => o[2].setContentOffset({x: 0, y: -5}));
o[3] = T(() => body3d(0, 0, 0));
T(() => W().addPhysics3DObject(o[3]));
T(() => W().stepSimulate(1 / 60));
o[4] = T(() => component3d(o[3]));
o[5] = T(() => vx.ScrollView.create({width: 40, height: 40}, vx.Node.create()));
T(() => o[5].addChild(o[5]));
T(() => o[5].setContentOffset({x: 0, y: -5}));
o[6] = T(() => new sp.SkeletonAnimation('hero.json', 'hero.atlas'));
T(() => S.addChild(o[6]));
o[7] = T(() => jsb.Physics3DHingeConstraint.create(o[3], o[3], {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0}, {x: 0, y: 0, z: 1}, {x: 0, y: 0, z: 1}));
T(() => W().addPhysics3DConstraint(o[7]));
T(() => W().stepSimulate(1 / 60));
o[8] = T(() => component3d(o[3]));
T(() => o[0].setDelegate({tableCellTouched: function (a, b, c) { return k1(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k2(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k3(a, b, c); }}));
T(() => o[0].setDataSource(dataSource(function (a, b, c) { return k4(a, b, c); })));
T(() => o[1].setDelegate({scrollViewDidScroll: function (a, b, c) { return k6(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k7(a, b, c); }}));
T(() => o[1].setDelegate({scrollViewDidScroll: function (a, b, c) { return k8(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k11(a, b, c); }}));
T(() => o[1].setDelegate({scrollViewDidScroll: function (a, b, c) { return k12(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k13(a, b, c); }}));
T(() => o[2].setDelegate({scrollViewDidScroll: function (a, b, c) { return k16(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k21(a, b, c); }}));
T(() => o[2].setDelegate({scrollViewDidScroll: function (a, b, c) { return k22(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k23(a, b, c); }}));
T(() => o[2].setDelegate({scrollViewDidScroll: function (a, b, c) { return k24(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k25(a, b, c); }}));
T(() => o[3].setCollisionCallback(function (a, b, c) { return k26(a, b, c); }, null));
T(() => o[5].setDelegate({scrollViewDidScroll: function (a, b, c) { return k27(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k32(a, b, c); }}));
T(() => o[5].setDelegate({scrollViewDidScroll: function (a, b, c) { return k33(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k34(a, b, c); }}));
T(() => o[6].setEventListener(function (a, b, c) { return k35(a, b, c); }));
T(() => o[6].setCompleteListener(function (a, b, c) { return k36(a, b, c); }));
__fz.tick(4);
__fz.tick(1);
T(() => W().removePhysics3DObject(o[3]));
T(() => W().stepSimulate(1 / 60));
T(() => steps3d(10));
T(() => o[5].setZoomScale(2));
T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[2]));
T(() => o[8].setEnabled(true));
T(() => steps3d(10));
__fz.key(6);
T(() => o[4].syncPhysicsToNode());
T(() => drag(o[2]));
T(() => W().stepSimulate(1 / 60));
__fz.tick(1);
__fz.key(6);
__fz.tick(3);
T(() => o[5].setContentOffset({x: 0, y: -5}));
T(() => W().stepSimulate(1 / 60));
T(() => o[8].syncNodeToPhysics());
T(() => W().stepSimulate(1 / 60));
T(() => o[6].update(0.3));
T(() => drag(o[1]));
__fz.tick(1);
T(() => o[5].removeAllComponents());
T(() => o[6].clearTrack(0));
__fz.tick(4);
T(() => o[4].syncNodeToPhysics());
T(() => o[5].setContentOffset({x: 0, y: -5}));
__fz.tick(2);
T(() => o[4].getOwner().removeFromParent());
T(() => o[0].setContentOffset({x: 0, y: -12}));
__fz.done();
