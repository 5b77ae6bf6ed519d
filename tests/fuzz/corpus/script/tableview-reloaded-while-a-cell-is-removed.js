// A table view whose data source reloads it to fewer rows while a cell is removed.
// vexel-script-fuzz seed 200028
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].scheduleOnce(function (a, b, c) { return k1(a, b, c); }, 0.02));
  T(() => o[8].setUserObject(null));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[0].setUserObject(vx.Node.create()));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => hold(o[0]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => letGo(o[0]));
  o[11] = null;
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[1].setUserObject(vx.Node.create()));
  T(() => o[9].release());
  T(() => o[2].addChild(o[12]));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[3].removeAllComponents());
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[8].addChild(o[12]));
  T(() => o[2].setTotalParticles(0));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[1].addChild(o[4]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => hold(o[4]));
  T(() => o[4].setOnExitCallback(function (a, b, c) { return k9(a, b, c); }));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[3].setPosition(32, 32));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[6].setTotalParticles(0));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[5].setPosition(32, 32));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[2]));
  T(() => o[5].release());
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[7].setOnEnterCallback(function (a, b, c) { return k14(a, b, c); }));
  T(() => o[10].init());
  T(() => hold(o[7]));
  T(() => o[12].setUserObject(null));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => letGo(o[7]));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[12].setUserObject(vx.Node.create()));
  T(() => o[6].setUserObject(null));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => hold(o[4]));
  __fz.gc();
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => o[8].setDelegate({}));
  T(() => o[8].removeCellAtIndex(0));
  T(() => o[8].setUserObject(null));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[8].setDelegate({}));
  T(() => o[8].setDelegate({}));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[8].setUserObject(vx.Node.create()));
  __fz.gc();
  T(() => o[8].removeAllChildren());
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => keyListener(o[9], function (a, b, c) { return k22(a, b, c); }));
  T(() => letGo(o[9]));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[9].setOnExitCallback(function (a, b, c) { return k23(a, b, c); }));
  T(() => S.addChild(o[7]));
  T(() => o[9].release());
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => letGo(o[9]));
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[2].setTotalParticles(0));
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[9]));
  T(() => hold(o[9]));
  T(() => o[9].removeFromParentAndCleanup(true));
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[10].setEnabled(false));
  T(() => o[11].setUserObject(vx.Node.create()));
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => place(o[10]));
  T(() => o[10].setUserObject(vx.Node.create()));
  T(() => o[10].setEnabled(false));
  __fz.gc();
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => hold(o[11]));
  T(() => o[2].resetSystem());
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[11]));
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  o[4] = null;
  T(() => o[11].removeFromParent());
  T(() => { a.removeFromParent(); });
  T(() => o[11].release());
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  T(() => o[6].setTotalParticles(0));
  T(() => o[12].release());
  T(() => o[0].setUserObject(vx.Node.create()));
  __fz.gc();
  return true;
}
function k30(a, b, c) {
  if ((n[30] = (n[30] || 0) + 1) > 3) return true;
  T(() => o[1].removeFromParentAndCleanup(true));
  T(() => o[6].setTotalParticles(0));
  return true;
}
function k31(a, b, c) {
  if ((n[31] = (n[31] || 0) + 1) > 3) return true;
  T(() => o[12].setUserObject(vx.Node.create()));
  T(() => o[1].setPosition(32, 32));
  return true;
}
function k32(a, b, c) {
  if ((n[32] = (n[32] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k33(a, b, c) {
  if ((n[33] = (n[33] || 0) + 1) > 3) return true;
  T(() => o[6].removeFromParent());
  T(() => hold(o[7]));
  T(() => o[10].addChild(o[12]));
  T(() => o[10].removeTargetWithActionForControlEvents({}, function () {}, 511));
  return true;
}
function k34(a, b, c) {
  if ((n[34] = (n[34] || 0) + 1) > 3) return true;
  T(() => o[2].removeFromParentAndCleanup(true));
  T(() => o[12].setDelegate({}));
  T(() => o[12].setUserObject(null));
  T(() => o[1].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k35(a, b, c); }))));
  return true;
}
function k35(a, b, c) {
  if ((n[35] = (n[35] || 0) + 1) > 3) return true;
  T(() => o[1].setPosition(32, 32));
  return true;
}
o[0] = T(() => vx.Node.create());
o[1] = T(() => new vx.Node());
T(() => S.addChild(o[1], 3));
T(() => o[1].setPosition(32, 32));
T(() => o[1].addChild(o[0]));
o[2] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[0].addChild(o[2]));
T(() => o[2].resetSystem());
o[3] = T(() => new vx.Node());
T(() => o[0].addChild(o[3]));
T(() => o[3].setPosition(32, 32));
o[4] = T(() => new vx.Node());
T(() => S.addChild(o[4]));
o[5] = T(() => vx.Layer.create());
T(() => S.addChild(o[5], 3));
T(() => o[5].setPosition(32, 32));
o[6] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
o[7] = T(() => vx.Node.create());
T(() => o[4].addChild(o[7]));
T(() => o[7].addChild(o[6]));
o[8] = T(() => vx.TableView.create(dataSource(function (a, b, c) { return k0(a, b, c); }), {width: 40, height: 40}));
T(() => o[5].addChild(o[8]));
o[9] = T(() => new vx.Node());
T(() => S.addChild(o[9], 3));
T(() => o[9].setPosition(32, 32));
o[10] = T(() => vx.Control.create());
T(() => o[1].addChild(o[10]));
T(() => o[10].sendActionsForControlEvents(1));
o[11] = T(() => new vx.Node());
T(() => S.addChild(o[11], 3));
T(() => o[11].setPosition(32, 32));
o[12] = T(() => vx.ScrollView.create({width: 40, height: 40}));
T(() => S.addChild(o[12]));
T(() => keyListener(o[0], function (a, b, c) { return k2(a, b, c); }));
T(() => keyListener(o[0], function (a, b, c) { return k3(a, b, c); }));
T(() => o[1].schedule(function (a, b, c) { return k4(a, b, c); }, 0));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[3].scheduleOnce(function (a, b, c) { return k5(a, b, c); }, 0.02));
T(() => touchListener(o[3], function (a, b, c) { return k6(a, b, c); }));
T(() => o[4].setOnEnterCallback(function (a, b, c) { return k7(a, b, c); }));
T(() => o[4].setOnEnterCallback(function (a, b, c) { return k8(a, b, c); }));
T(() => keyListener(o[5], function (a, b, c) { return k10(a, b, c); }));
T(() => o[5].scheduleOnce(function (a, b, c) { return k11(a, b, c); }, 0.02));
T(() => o[5].setOnExitCallback(function (a, b, c) { return k12(a, b, c); }));
T(() => o[6].setAutoRemoveOnFinish(true));
T(() => o[7].setOnEnterCallback(function (a, b, c) { return k13(a, b, c); }));
T(() => touchListener(o[7], function (a, b, c) { return k15(a, b, c); }));
T(() => o[7].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k16(a, b, c); }))));
T(() => o[8].setDataSource(dataSource(function (a, b, c) { return k17(a, b, c); })));
T(() => o[8].setDelegate({tableCellTouched: function (a, b, c) { return k18(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k19(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k20(a, b, c); }}));
T(() => o[9].setOnEnterCallback(function (a, b, c) { return k21(a, b, c); }));
T(() => o[9].setOnExitCallback(function (a, b, c) { return k24(a, b, c); }));
T(() => o[10].addTargetWithActionForControlEvents({}, function (a, b, c) { return k25(a, b, c); }, 511));
T(() => o[10].addTargetWithActionForControlEvents(null, function (a, b, c) { return k26(a, b, c); }, 1));
T(() => o[11].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k27(a, b, c); }))));
T(() => o[11].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k28(a, b, c); }))));
T(() => o[12].setDelegate({scrollViewDidScroll: function (a, b, c) { return k29(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k30(a, b, c); }}));
T(() => o[12].setDelegate({scrollViewDidScroll: function (a, b, c) { return k31(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k32(a, b, c); }}));
T(() => o[12].setDelegate({scrollViewDidScroll: function (a, b, c) { return k33(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k34(a, b, c); }}));
T(() => o[9].removeFromParentAndCleanup(true));
T(() => o[7].setPosition(32, 32));
__fz.tick(1);
T(() => o[5].setPosition(32, 32));
__fz.tick(2);
T(() => o[4].setPosition(32, 32));
__fz.tick(4);
T(() => o[9].setPosition(32, 32));
T(() => o[9].setPosition(32, 32));
T(() => o[8].removeCellAtIndex(0));
T(() => o[11].setPosition(32, 32));
__fz.gc();
T(() => o[9].setPosition(32, 32));
T(() => o[9].setPosition(32, 32));
__fz.tick(1);
T(() => o[12].setContentOffset({x: -3, y: 2}, true));
__fz.tick(1);
T(() => o[12].setContentOffset({x: 0, y: -5}));
__fz.tick(2);
__fz.tick(1);
T(() => o[1].stopAllActions());
__fz.done();
