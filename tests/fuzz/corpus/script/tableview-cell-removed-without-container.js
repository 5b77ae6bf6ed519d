// A table view removing a cell after its container was taken away.
// vexel-script-fuzz seed 400552
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[1].addChild(o[4]));
  T(() => o[1].setPosition(32, 32));
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[3]));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[4].updateCellAtIndex(1));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[6].setUserObject(vx.Node.create()));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[8].removeTargetWithActionForControlEvents({}, function () {}, 511));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[11].setZoomScale(2));
  T(() => o[7].setTotalParticles(0));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[2].initWithFile('green.png'));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  o[3] = null;
  T(() => { a.removeFromParent(); });
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].setUserObject(null));
  T(() => o[3].setContainer(vx.Node.create()));
  T(() => o[3].setContainer(vx.Node.create()));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[4].setUserObject(null));
  T(() => o[4].setDataSource({}));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[4].setDataSource({}));
  T(() => o[13].setUserObject(vx.Node.create()));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[0].setTotalParticles(0));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[4].setDataSource({}));
  o[4] = null;
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => hold(o[4]));
  T(() => o[11].setDelegate({scrollViewDidScroll: function (a, b, c) { return k13(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k14(a, b, c); }}));
  T(() => o[4].setUserObject(null));
  T(() => letGo(o[0]));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[11].setContainer(vx.Node.create()));
  o[3] = null;
  T(() => { a.removeFromParent(); });
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[1]));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[5].insertCellAtIndex(0));
  T(() => o[8].init());
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[4].setDelegate({tableCellTouched: function (a, b, c) { return k16(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k18(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k19(a, b, c); }}));
  T(() => hold(o[1]));
  T(() => o[4].setUserObject(null));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[12].setOnExitCallback(function (a, b, c) { return k17(a, b, c); }));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => hold(o[4]));
  T(() => o[2].release());
  __fz.gc();
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[4].setDataSource({}));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  o[7] = null;
  T(() => o[4].removeAllComponents());
  T(() => o[4].removeAllComponents());
  T(() => o[9].stopAllActions());
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => o[5].removeAllComponents());
  T(() => o[5].removeAllComponents());
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[5]));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[5].removeFromParentAndCleanup(true));
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  T(() => keyListener(o[1], function (a, b, c) { return k24(a, b, c); }));
  T(() => o[5].cleanup());
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[12].release());
  T(() => hold(o[1]));
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  T(() => o[5].removeCellAtIndex(0));
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => o[9].removeFromParent());
  T(() => o[2].initWithFile('green.png'));
  T(() => o[13].removeFromParentAndCleanup(true));
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => o[5].removeAllChildren());
  o[5] = null;
  T(() => o[7].addChild(o[11]));
  T(() => o[6].release());
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  T(() => o[12].setPosition(32, 32));
  __fz.gc();
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  T(() => o[10].setDelegate({tableCellTouched: function (a, b, c) { return k30(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k31(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k32(a, b, c); }}));
  T(() => o[10].setDataSource(dataSource(function (a, b, c) { return k33(a, b, c); })));
  return true;
}
function k30(a, b, c) {
  if ((n[30] = (n[30] || 0) + 1) > 3) return true;
  T(() => o[9].setTexture(null));
  T(() => { a.removeFromParent(); });
  return true;
}
function k31(a, b, c) {
  if ((n[31] = (n[31] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[1]));
  T(() => o[0].stopSystem());
  T(() => letGo(o[10]));
  return true;
}
function k32(a, b, c) {
  if ((n[32] = (n[32] || 0) + 1) > 3) return true;
  T(() => o[1].setPosition(32, 32));
  T(() => o[9].removeAllChildren());
  return true;
}
function k33(a, b, c) {
  if ((n[33] = (n[33] || 0) + 1) > 3) return true;
  T(() => o[8].release());
  T(() => o[13].cleanup());
  T(() => o[3].setUserObject(null));
  T(() => o[10].cleanup());
  return true;
}
function k34(a, b, c) {
  if ((n[34] = (n[34] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[10]));
  T(() => { a.removeFromParent(); });
  T(() => place(o[8]));
  T(() => o[8].removeTargetWithActionForControlEvents({}, function () {}, 511));
  return true;
}
function k35(a, b, c) {
  if ((n[35] = (n[35] || 0) + 1) > 3) return true;
  T(() => o[9].initWithFile('green.png'));
  T(() => o[5].setUserObject(vx.Node.create()));
  return true;
}
function k36(a, b, c) {
  if ((n[36] = (n[36] || 0) + 1) > 3) return true;
  T(() => touchListener(o[2], function (a, b, c) { return k37(a, b, c); }));
  T(() => o[11].setDelegate({scrollViewDidScroll: function (a, b, c) { return k38(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k40(a, b, c); }}));
  return true;
}
function k37(a, b, c) {
  if ((n[37] = (n[37] || 0) + 1) > 3) return true;
  T(() => o[11].removeFromParent());
  T(() => o[2].setTexture(null));
  return true;
}
function k38(a, b, c) {
  if ((n[38] = (n[38] || 0) + 1) > 3) return true;
  T(() => o[5].setDataSource(dataSource(function (a, b, c) { return k39(a, b, c); })));
  T(() => place(o[13]));
  return true;
}
function k39(a, b, c) {
  if ((n[39] = (n[39] || 0) + 1) > 3) return true;
  T(() => o[9].setPosition(30, 30));
  return true;
}
function k40(a, b, c) {
  if ((n[40] = (n[40] || 0) + 1) > 3) return true;
  T(() => o[0].setTotalParticles(0));
  T(() => o[8].setUserObject(null));
  T(() => o[11].setContainer(vx.Node.create()));
  T(() => { a.removeFromParent(); });
  return true;
}
function k41(a, b, c) {
  if ((n[41] = (n[41] || 0) + 1) > 3) return true;
  T(() => o[10].setDataSource(dataSource(function (a, b, c) { return k42(a, b, c); })));
  return true;
}
function k42(a, b, c) {
  if ((n[42] = (n[42] || 0) + 1) > 3) return true;
  T(() => o[10].setDelegate({tableCellTouched: function (a, b, c) { return k43(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k44(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k45(a, b, c); }}));
  return true;
}
function k43(a, b, c) {
  if ((n[43] = (n[43] || 0) + 1) > 3) return true;
  T(() => place(o[13]));
  T(() => o[6].setDelegate({}));
  T(() => o[10].setDelegate({}));
  return true;
}
function k44(a, b, c) {
  if ((n[44] = (n[44] || 0) + 1) > 3) return true;
  T(() => o[10].setUserObject(vx.Node.create()));
  __fz.gc();
  T(() => o[10].setDataSource({}));
  return true;
}
function k45(a, b, c) {
  if ((n[45] = (n[45] || 0) + 1) > 3) return true;
  o[7] = null;
  T(() => o[12].release());
  T(() => o[10].cleanup());
  return true;
}
function k46(a, b, c) {
  if ((n[46] = (n[46] || 0) + 1) > 3) return true;
  T(() => o[10].reloadData());
  T(() => o[11].cleanup());
  T(() => o[5].removeFromParentAndCleanup(true));
  T(() => { a.removeFromParent(); });
  return true;
}
function k47(a, b, c) {
  if ((n[47] = (n[47] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[11]));
  T(() => o[4].setDataSource({}));
  return true;
}
function k48(a, b, c) {
  if ((n[48] = (n[48] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
function k49(a, b, c) {
  if ((n[49] = (n[49] || 0) + 1) > 3) return true;
  T(() => o[11].setUserObject(null));
  T(() => o[11].release());
  T(() => o[11].setUserObject(vx.Node.create()));
  return true;
}
function k50(a, b, c) {
  if ((n[50] = (n[50] || 0) + 1) > 3) return true;
  T(() => hold(o[12]));
  return true;
}
function k51(a, b, c) {
  if ((n[51] = (n[51] || 0) + 1) > 3) return true;
  o[13] = null;
  T(() => o[3].cleanup());
  o[0] = null;
  return true;
}
function k52(a, b, c) {
  if ((n[52] = (n[52] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[10].setDelegate({tableCellTouched: function (a, b, c) { return k53(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k57(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k58(a, b, c); }}));
  T(() => o[13].setUserObject(vx.Node.create()));
  return true;
}
function k53(a, b, c) {
  if ((n[53] = (n[53] || 0) + 1) > 3) return true;
  T(() => o[10].setDelegate({tableCellTouched: function (a, b, c) { return k54(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k55(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k56(a, b, c); }}));
  T(() => o[10].setUserObject(null));
  return true;
}
function k54(a, b, c) {
  if ((n[54] = (n[54] || 0) + 1) > 3) return true;
  T(() => o[11].init());
  return true;
}
function k55(a, b, c) {
  if ((n[55] = (n[55] || 0) + 1) > 3) return true;
  T(() => o[13].sendActionsForControlEvents(1));
  T(() => o[10].cleanup());
  T(() => o[12].setUserObject(vx.Node.create()));
  return true;
}
function k56(a, b, c) {
  if ((n[56] = (n[56] || 0) + 1) > 3) return true;
  o[9] = null;
  return true;
}
function k57(a, b, c) {
  if ((n[57] = (n[57] || 0) + 1) > 3) return true;
  T(() => o[10].init());
  __fz.gc();
  T(() => o[10].setUserObject(vx.Node.create()));
  return true;
}
function k58(a, b, c) {
  if ((n[58] = (n[58] || 0) + 1) > 3) return true;
  T(() => o[13].setUserObject(vx.Node.create()));
  T(() => o[1].removeAllChildren());
  T(() => o[9].removeFromParentAndCleanup(true));
  o[10] = null;
  return true;
}
function k59(a, b, c) {
  if ((n[59] = (n[59] || 0) + 1) > 3) return true;
  T(() => o[2].setTexture(null));
  T(() => o[13].addTargetWithActionForControlEvents({}, function (a, b, c) { return k60(a, b, c); }, 511));
  T(() => hold(o[12]));
  return true;
}
function k60(a, b, c) {
  if ((n[60] = (n[60] || 0) + 1) > 3) return true;
  o[10] = null;
  T(() => o[1].setOnExitCallback(function (a, b, c) { return k61(a, b, c); }));
  T(() => o[7].stopSystem());
  return true;
}
function k61(a, b, c) {
  if ((n[61] = (n[61] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[6]));
  return true;
}
o[0] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
o[1] = T(() => vx.Node.create());
T(() => o[1].addChild(o[1]));
T(() => o[1].setPosition(32, 32));
T(() => o[1].addChild(o[0]));
T(() => o[0].resetSystem());
o[2] = T(() => new vx.Sprite('green.png'));
T(() => S.addChild(o[2]));
o[3] = T(() => vx.ScrollView.create({width: 40, height: 40}, vx.Node.create()));
T(() => o[3].addChild(o[3]));
T(() => o[3].setContentOffset({x: 0, y: -5}));
o[4] = T(() => (function () { var t = new vx.TableView(); t._init(dataSource(function (a, b, c) { return k0(a, b, c); }), {width: 40, height: 40}); return t; })());
T(() => o[4].addChild(o[4]));
o[5] = T(() => vx.TableView.create(dataSource(function (a, b, c) { return k1(a, b, c); }), {width: 40, height: 40}));
T(() => o[2].addChild(o[5]));
T(() => o[5].reloadData());
o[6] = T(() => vx.TableView.create(dataSource(function (a, b, c) { return k2(a, b, c); }), {width: 40, height: 40}));
T(() => o[3].addChild(o[6]));
o[7] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[7]));
T(() => o[7].resetSystem());
o[8] = T(() => vx.ControlSlider.create('red.png', 'green.png', 'red.png'));
T(() => S.addChild(o[8]));
T(() => o[8].sendActionsForControlEvents(1));
o[9] = T(() => vx.Sprite.create('red.png'));
T(() => S.addChild(o[9]));
o[10] = T(() => (function () { var t = new vx.TableView(); t._init(dataSource(function (a, b, c) { return k3(a, b, c); }), {width: 40, height: 40}); return t; })());
T(() => o[10].addChild(o[10]));
o[11] = T(() => vx.ScrollView.create({width: 40, height: 40}));
o[12] = T(() => vx.Node.create());
T(() => o[12].addChild(o[12]));
T(() => o[12].addChild(o[11]));
o[13] = T(() => new vx.Control());
T(() => o[13].addChild(o[13]));
T(() => o[13].sendActionsForControlEvents(1));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[1].setOnEnterCallback(function (a, b, c) { return k4(a, b, c); }));
T(() => o[2].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => o[3].setDelegate({scrollViewDidScroll: function (a, b, c) { return k6(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k7(a, b, c); }}));
T(() => o[4].setDelegate({tableCellTouched: function (a, b, c) { return k8(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k9(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k10(a, b, c); }}));
T(() => o[4].setDataSource(dataSource(function (a, b, c) { return k11(a, b, c); })));
T(() => o[4].setDelegate({tableCellTouched: function (a, b, c) { return k12(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k15(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k20(a, b, c); }}));
T(() => o[5].setDelegate({tableCellTouched: function (a, b, c) { return k21(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k22(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k23(a, b, c); }}));
T(() => o[5].setDataSource(dataSource(function (a, b, c) { return k25(a, b, c); })));
T(() => o[5].setDelegate({tableCellTouched: function (a, b, c) { return k26(a, b, c); }, tableCellWillRecycle: function (a, b, c) { return k27(a, b, c); }, scrollViewDidScroll: function (a, b, c) { return k28(a, b, c); }}));
T(() => o[6].setDataSource(dataSource(function (a, b, c) { return k29(a, b, c); })));
T(() => o[7].setAutoRemoveOnFinish(true));
T(() => o[7].setAutoRemoveOnFinish(true));
T(() => o[8].addTargetWithActionForControlEvents(null, function (a, b, c) { return k34(a, b, c); }, 1));
T(() => o[9].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k35(a, b, c); }))));
T(() => o[10].setDataSource(dataSource(function (a, b, c) { return k36(a, b, c); })));
T(() => o[10].setDataSource(dataSource(function (a, b, c) { return k41(a, b, c); })));
T(() => o[11].setDelegate({scrollViewDidScroll: function (a, b, c) { return k46(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k47(a, b, c); }}));
T(() => o[11].setDelegate({scrollViewDidScroll: function (a, b, c) { return k48(a, b, c); }, scrollViewDidZoom: function (a, b, c) { return k49(a, b, c); }}));
T(() => o[12].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k50(a, b, c); }))));
T(() => o[13].addTargetWithActionForControlEvents(null, function (a, b, c) { return k51(a, b, c); }, 1));
T(() => o[13].addTargetWithActionForControlEvents(null, function (a, b, c) { return k52(a, b, c); }, 1));
T(() => o[13].addTargetWithActionForControlEvents({}, function (a, b, c) { return k59(a, b, c); }, 511));
T(() => o[5].cellAtIndex(0));
T(() => o[0].setTotalParticles(0));
T(() => o[0].resetSystem());
T(() => o[0].resetSystem());
T(() => o[9].setPosition(30, 30));
__fz.key(124);
__fz.tick(3);
__fz.gc();
T(() => o[12].setPosition(32, 32));
T(() => o[5].updateCellAtIndex(1));
T(() => o[1].setPosition(32, 32));
T(() => o[4].insertCellAtIndex(0));
T(() => tap(o[13]));
T(() => drag(o[3]));
__fz.tick(4);
__fz.tick(3);
T(() => tap(o[5]));
__fz.done();
