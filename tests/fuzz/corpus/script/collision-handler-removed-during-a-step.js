// A collision handler removed while the step is under way: the removed pair falls back to the space's
// default without turning on wildcard handlers its arbiters never looked up.
// vexel-script-fuzz seed 90004661
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => letGo(o[3]));
  T(() => o[2].setCollisionType(1));
  T(() => o[7].setUserObject(null));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[15].init());
  T(() => { a.removeFromParent(); });
  T(() => cp.shapeFree(o[5].getHandle()));
  T(() => o[6].destroy());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => hold(o[5]));
  T(() => { a.removeFromParent(); });
  T(() => o[11].removeShape(o[5]));
  T(() => o[15].setUserObject(null));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => letGo(o[3]));
  T(() => o[3].destroy());
  T(() => cp.spaceAddCollisionHandler(o[3].getHandle(), 0, 0, function (a, b, c) { return k4(a, b, c); }, function (a, b, c) { return k6(a, b, c); }, null, null));
  T(() => { a.removeFromParent(); });
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[3].eachBody(function (a, b, c) { return k5(a, b, c); }));
  T(() => letGo(o[3]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => cp.spaceInit(o[3].getHandle()));
  T(() => o[3].removeConstraint(o[6]));
  T(() => letGo(o[3]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => cp.spaceInit(o[3].getHandle()));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[13].release());
  T(() => letGo(o[3]));
  __fz.gc();
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => cp.constraintFree(o[14].getHandle()));
  T(() => o[3].release());
  o[5] = null;
  __fz.gc();
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => cp.spaceInit(o[3].getHandle()));
  T(() => letGo(o[3]));
  T(() => o[3].addPostStepCallback(function (a, b, c) { return k10(a, b, c); }));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[15].setDataSource(dataSource(function (a, b, c) { return k11(a, b, c); })));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[16].setPosition(32, 32));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  o[7] = null;
  T(() => { a.removeFromParent(); });
  T(() => o[11].removeBody(o[10]));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[7].setDataSource({}));
  T(() => letGo(o[3]));
  T(() => o[0]._setCPBody(cp.bodyNew(1, 1)));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[1].setAngVel(1e300));
  T(() => o[7].setDelegate({tableCellTouched: function (a, b, c) { return k15(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k16(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k17(a, b, c); }}));
  T(() => o[7].setUserObject(vx.Node.create()));
  T(() => o[5].destroy());
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  o[7] = null;
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  o[5] = null;
  __fz.gc();
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => o[7].setDelegate({}));
  T(() => { a.removeFromParent(); });
  T(() => hold(o[16]));
  T(() => hold(o[7]));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[9].destroy());
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[3].eachBody(function (a, b, c) { return k20(a, b, c); }));
  __fz.gc();
  T(() => o[11].addPostStepCallback(function (a, b, c) { return k21(a, b, c); }));
  T(() => letGo(o[4]));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[13].setCollisionType(1));
  T(() => o[11].removeShape(o[12]));
  T(() => o[3].setIterations(2147483647));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  o[11] = null;
  __fz.gc();
  o[10] = null;
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[11].addPostStepCallback(function (a, b, c) { return k23(a, b, c); }));
  T(() => o[7].addChild(o[7]));
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => o[11].addPostStepCallback(function (a, b, c) { return k24(a, b, c); }));
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => letGo(o[11]));
  o[2] = null;
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => hold(o[11]));
  T(() => { a.removeFromParent(); });
  __fz.gc();
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => o[3].removeBody(o[4]));
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => letGo(o[11]));
  T(() => o[15].setDataSource({}));
  T(() => o[11].addCollisionHandler(1, 2, function (a, b, c) { return k28(a, b, c); }, null, null, function (a, b, c) { return k29(a, b, c); }));
  T(() => o[11].removeCollisionHandler(0, 0));
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  T(() => o[8].destroy());
  T(() => o[11].removeShape(o[12]));
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  T(() => o[11].removeShape(o[13]));
  __fz.gc();
  T(() => { a.removeFromParent(); });
  return true;
}
function k30(a, b, c) {
  if ((n[30] = (n[30] || 0) + 1) > 3) return true;
  T(() => hold(o[8]));
  return true;
}
function k31(a, b, c) {
  if ((n[31] = (n[31] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[11].step(1 / 60));
  return true;
}
function k32(a, b, c) {
  if ((n[32] = (n[32] || 0) + 1) > 3) return true;
  o[11] = null;
  T(() => { a.removeFromParent(); });
  return true;
}
function k33(a, b, c) {
  if ((n[33] = (n[33] || 0) + 1) > 3) return true;
  T(() => hold(o[13]));
  return true;
}
function k34(a, b, c) {
  if ((n[34] = (n[34] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[15].setUserObject(vx.Node.create()));
  return true;
}
function k35(a, b, c) {
  if ((n[35] = (n[35] || 0) + 1) > 3) return true;
  T(() => o[3].removeShape(o[9]));
  T(() => letGo(o[12]));
  T(() => o[15].setContentOffset({x: 0, y: -12}));
  return true;
}
function k36(a, b, c) {
  if ((n[36] = (n[36] || 0) + 1) > 3) return true;
  T(() => o[15].setUserObject(vx.Node.create()));
  return true;
}
function k37(a, b, c) {
  if ((n[37] = (n[37] || 0) + 1) > 3) return true;
  T(() => o[15].removeAllChildren());
  return true;
}
function k38(a, b, c) {
  if ((n[38] = (n[38] || 0) + 1) > 3) return true;
  T(() => hold(o[16]));
  T(() => o[3].removeBody(o[8]));
  return true;
}
function k39(a, b, c) {
  if ((n[39] = (n[39] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[16]));
  return true;
}
o[0] = T(() => vx.PhysicsSprite.create('red.png'));
T(() => S.addChild(o[0]));
o[1] = T(() => new cp.Body(Infinity, Infinity));
T(() => o[1].setPos({x: 0, y: 6}));
o[2] = T(() => new cp.BoxShape(o[1], 4, 4));
o[3] = T(() => space());
T(() => o[3].addShape(o[2]));
T(() => o[2].setCollisionType(1));
o[4] = T(() => new cp.Body(1, cp.momentForCircle(1, 0, 4, {x: 0, y: 0})));
o[5] = T(() => new cp.BoxShape(o[4], 4, 4));
T(() => o[3].addShape(o[5]));
T(() => o[5].setCollisionType(1));
o[6] = T(() => new cp.PinJoint(o[4], o[4], {x: 0, y: 0}, {x: 0, y: 0}));
T(() => o[3].addConstraint(o[6]));
T(() => o[6].setMaxForce(1e300));
o[7] = T(() => (function () { var t = new vx.TableView(); t._init(dataSource(function (a, b, c) { return k0(a, b, c); }), {width: 40, height: 40}); return t; })());
T(() => S.addChild(o[7]));
T(() => o[7].reloadData());
o[8] = T(() => new cp.Body(Infinity, Infinity));
o[9] = T(() => new cp.BoxShape(o[8], 4, 4));
T(() => o[3].addShape(o[9]));
o[10] = T(() => new cp.Body(1, cp.momentForCircle(1, 0, 4, {x: 0, y: 0})));
T(() => o[3].addBody(o[10]));
o[11] = T(() => space());
o[12] = T(() => new cp.SegmentShape(o[3].getStaticBody(), {x: -40, y: 0}, {x: 40, y: 0}, 1));
T(() => o[11].addShape(o[12]));
o[13] = T(() => new cp.CircleShape(o[4], 4, {x: 0, y: 0}));
T(() => o[11].addShape(o[13]));
o[14] = T(() => new cp.GrooveJoint(o[4], o[10], {x: 0, y: 0}, {x: 0, y: 0}, {x: 0, y: 0}));
T(() => o[3].addConstraint(o[14]));
T(() => o[14].setMaxForce(1e300));
o[15] = T(() => vx.TableView.create(dataSource(function (a, b, c) { return k1(a, b, c); }), {width: 40, height: 40}));
o[16] = T(() => vx.Node.create());
T(() => S.addChild(o[16], 3));
T(() => o[16].addChild(o[15]));
T(() => o[0]._setCPBody(o[10].getHandle()));
T(() => o[0]._setCPBody(o[4].getHandle()));
T(() => cp.spaceAddCollisionHandler(o[3].getHandle(), 0, 0, function (a, b, c) { return k2(a, b, c); }, function (a, b, c) { return k3(a, b, c); }, null, null));
T(() => o[3].addPostStepCallback(function (a, b, c) { return k7(a, b, c); }));
T(() => o[3].addCollisionHandler(1, 2, function (a, b, c) { return k8(a, b, c); }, null, null, function (a, b, c) { return k9(a, b, c); }));
T(() => o[7].setDelegate({tableCellTouched: function (a, b, c) { return k12(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k13(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k14(a, b, c); }}));
T(() => o[7].setDataSource(dataSource(function (a, b, c) { return k18(a, b, c); })));
T(() => o[11].addCollisionHandler(1, 2, function (a, b, c) { return k19(a, b, c); }, null, null, function (a, b, c) { return k22(a, b, c); }));
T(() => o[11].addCollisionHandler(1, 2, function (a, b, c) { return k25(a, b, c); }, null, null, function (a, b, c) { return k26(a, b, c); }));
T(() => o[11].addCollisionHandler(0, 0, function (a, b, c) { return k27(a, b, c); }, function (a, b, c) { return k30(a, b, c); }, function (a, b, c) { return k31(a, b, c); }, function (a, b, c) { return k32(a, b, c); }));
T(() => o[15].setDataSource(dataSource(function (a, b, c) { return k33(a, b, c); })));
T(() => o[15].setDelegate({tableCellTouched: function (a, b, c) { return k34(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k35(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k36(a, b, c); }}));
T(() => o[15].setDataSource(dataSource(function (a, b, c) { return k37(a, b, c); })));
T(() => o[16].scheduleOnce(function (a, b, c) { return k38(a, b, c); }, 0.02));
T(() => o[16].setOnEnterCallback(function (a, b, c) { return k39(a, b, c); }));
T(() => o[6].activateBodies());
T(() => o[5].setSensor(true));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.key(124);
__fz.tick(4);
T(() => o[4].destroy());
T(() => o[7].insertCellAtIndex(0));
__fz.tick(3);
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[0].getCPBody());
T(() => cp.shapeFree(o[12].getHandle()));
T(() => o[14].activateBodies());
T(() => o[4].setPos({x: 1e300, y: 0}));
__fz.tick(1);
__fz.tick(1);
__fz.tick(1);
T(() => o[9].setCollisionType(1));
__fz.tick(2);
__fz.tick(4);
T(() => o[10].activate());
__fz.tick(4);
__fz.type('z');
__fz.tick(4);
__fz.tick(1);
T(() => o[1].setVel({x: 1e300, y: 0}));
__fz.tick(3);
T(() => o[11].removeConstraint(o[6]));
__fz.tick(2);
T(() => o[2].setCollisionType(2));
__fz.tick(2);
T(() => o[11].step(1 / 60));
__fz.done();
