// A rich text laid out again by script from inside its own layout, while the layout still reads its rows.
// vexel-script-fuzz seed 923001078
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[11].addEventListener(function (a, b, c) { return k1(a, b, c); }, {}));
  __fz.gc();
  o[3] = null;
  T(() => o[6].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[4])));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[4].setAutoRemoveOnFinish(true));
  T(() => o[1].removeFromParentAndCleanup(true));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  o[0] = null;
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[1]));
  T(() => o[11].detachWithIME());
  T(() => { a.removeFromParent(); });
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[3].removeFromParent());
  T(() => o[9].removeComponent('JSB_Callbacks'));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[5].release());
  T(() => o[7].setTouchEnabled(false));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
  T(() => o[5].stopAllActions());
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].setCameraFlag(4));
  T(() => o[3].setDepth(3));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[5]));
  T(() => o[6].formatText());
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[8].removeComponent('JSB_Callbacks'));
  T(() => hold(o[5]));
  T(() => o[8].removeComponent('JSB_Callbacks'));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[5].setPosition(32, 32));
  T(() => hold(o[5]));
  T(() => o[0].addPage(vxui.Layout.create()));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[7].removeFromParentAndCleanup(true));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[0].removePage(o[0].getPage(1)));
  T(() => o[7].addTouchEventListener(function (a, b, c) { return k13(a, b, c); }));
  T(() => o[7].removeAllComponents());
  T(() => o[3].setCameraFlag(4));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[6].removeAllChildren());
  T(() => o[7].addTouchEventListener(null));
  T(() => hold(o[7]));
  o[1] = null;
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[11].addChild(o[1]));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[4].setTotalParticles(0));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[0].removePageAtIndex(0));
  T(() => o[8].stopAllActions());
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[8]));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => o[8].addClickEventListener(function (a, b, c) { return k18(a, b, c); }));
  T(() => o[8].addTouchEventListener(function (a, b, c) { return k19(a, b, c); }, {}));
  T(() => hold(o[5]));
  T(() => letGo(o[8]));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => letGo(o[0]));
  T(() => o[8].setUserObject(vx.Node.create()));
  __fz.gc();
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  o[8] = null;
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => o[10].addEventListener(function (a, b, c) { return k22(a, b, c); }, {}));
  T(() => o[0].getPage(0) && o[0].getPage(0).addTouchEventListener(function (a, b, c) { return k23(a, b, c); }));
  T(() => o[10].runAction(vx.RemoveSelf.create()));
  T(() => o[10].setString(''));
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => hold(o[10]));
  __fz.gc();
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => { a.removeFromParent(); });
  __fz.gc();
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[10].detachWithIME());
  T(() => o[1].release());
  __fz.gc();
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[11].stopAllActions());
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => o[11].cleanup());
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[8]));
  T(() => { a.removeFromParent(); });
  T(() => { a.removeFromParent(); });
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => o[12].removeFromParent());
  T(() => jsb.BillBoard.create('red.png') && S.addChild(jsb.BillBoard.create('red.png')));
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  T(() => o[12].setCameraFlag(4));
  T(() => o[12].removeFromParent());
  T(() => o[9].setDelegate({editBoxReturn: function () {}}));
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[12]));
  return true;
}
o[0] = T(() => pages(2));
o[1] = T(() => new vxui.TextField());
T(() => o[1].addChild(o[1]));
T(() => o[1].addChild(o[0]));
o[2] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[1].addChild(o[2]));
o[3] = T(() => vx.Camera.createPerspective(60, 1, 1, 100));
T(() => S.addChild(o[3]));
o[4] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[4]));
T(() => o[4].resetSystem());
o[5] = T(() => vx.Node.create());
T(() => o[0].addChild(o[5]));
o[6] = T(() => vxui.RichText.create());
T(() => S.addChild(o[6]));
o[7] = T(() => vxui.CheckBox.create('red.png', 'green.png'));
T(() => o[2].addChild(o[7]));
o[8] = T(() => vxui.CheckBox.create('red.png', 'green.png'));
T(() => o[4].addChild(o[8]));
o[9] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => S.addChild(o[9]));
o[10] = T(() => new vxui.TextField());
o[11] = T(() => new vxui.TextField());
T(() => S.addChild(o[11]));
T(() => o[11].addChild(o[10]));
o[12] = T(() => vx.Camera.createOrthographic(64, 64, 1, 100));
T(() => S.addChild(o[12]));
T(() => o[0].addEventListener(function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].addEventListener(function (a, b, c) { return k2(a, b, c); }));
T(() => o[1].addEventListener(function (a, b, c) { return k3(a, b, c); }, {}));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[5].setOnEnterCallback(function (a, b, c) { return k8(a, b, c); }));
T(() => touchListener(o[5], function (a, b, c) { return k9(a, b, c); }));
T(() => o[5].runAction(vx.Speed.create(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); })), 2)));
T(() => o[6].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[0])));
T(() => o[6].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[11])));
T(() => o[6].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[5])));
T(() => o[7].addTouchEventListener(function (a, b, c) { return k11(a, b, c); }));
T(() => o[7].addEventListener(function (a, b, c) { return k12(a, b, c); }, {}));
T(() => o[7].addClickEventListener(function (a, b, c) { return k14(a, b, c); }));
T(() => o[8].addEventListener(function (a, b, c) { return k15(a, b, c); }, {}));
T(() => o[8].addTouchEventListener(function (a, b, c) { return k16(a, b, c); }));
T(() => o[8].addTouchEventListener(function (a, b, c) { return k17(a, b, c); }, {}));
T(() => o[9].setDelegate({editBoxEditingDidEnd: function (a, b, c) { return k20(a, b, c); }}));
T(() => o[10].addEventListener(function (a, b, c) { return k21(a, b, c); }, {}));
T(() => o[10].addEventListener(function (a, b, c) { return k24(a, b, c); }, {}));
T(() => o[11].addEventListener(function (a, b, c) { return k25(a, b, c); }));
T(() => o[11].addEventListener(function (a, b, c) { return k26(a, b, c); }, {}));
T(() => o[12].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k27(a, b, c); }))));
T(() => o[12].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k28(a, b, c); }))));
T(() => o[12].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k29(a, b, c); }))));
__fz.tick(1);
T(() => o[10].setString(''));
__fz.tick(4);
T(() => o[5].setPosition(32, 32));
__fz.tick(3);
__fz.tick(3);
T(() => o[2].resetSystem());
__fz.tick(2);
T(() => o[4].stopSystem());
T(() => o[1].setString(''));
__fz.tick(3);
T(() => o[6].pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10)));
T(() => __fz.tick(1));
__fz.tick(2);
T(() => o[0].removeFromParent());
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[5]));
__fz.done();
