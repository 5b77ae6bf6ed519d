// vexel-script-fuzz seed 3000271903 (api, deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => scheduler().pauseTarget(o[6]));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[2].removeAllComponents());
  o[6] = null;
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => scheduler().pauseTarget(o[1]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[2].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k5(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k6(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k7(a, b, c); }, editBoxReturn: function (a, b, c) { return k8(a, b, c); }}));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[2].removeComponent('JSB_Callbacks'));
  T(() => o[8].setEnabled(false));
  T(() => o[2].setUserObject(vx.Node.create()));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[2].setString('x'));
  T(() => o[9].setDelegate({}));
  __fz.gc();
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[0]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[2].initWithSizeAndBackgroundSprite({width: 30, height: 12}, 'green.png'));
  T(() => o[3].release());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[2].setDelegate({}));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[8].setEnabled(false));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => scheduler().unscheduleAllForTarget(o[2]));
  __fz.gc();
  o[1] = null;
  T(() => o[0].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[1])));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[2].setString('x'));
  T(() => o[2].setDelegate({}));
  T(() => o[8].addEventListener(function (a, b, c) { return k12(a, b, c); }));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[6].release());
  T(() => o[1].initWithSizeAndBackgroundSprite({width: 30, height: 12}, 'green.png'));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  o[8] = null;
  T(() => { a.removeFromParent(); });
  T(() => o[3].getChildByName('tip') && o[3].getChildByName('tip').removeFromParent());
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  o[1] = null;
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[2].addChild(o[4]));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[6].detachWithIME());
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => o[6].addEventListener(function (a, b, c) { return k18(a, b, c); }));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[2].setDelegate({editBoxReturn: function () {}}));
  T(() => o[6].detachWithIME());
  T(() => o[6].attachWithIME());
  T(() => S.addChild(o[3]));
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[5].removePage(o[5].getPage(1)));
  T(() => o[7].setMaterialName('fire_flame'));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[1].setDelegate({}));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => o[9].setDelegate({}));
  o[6] = null;
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[0].pushBackElement(vxui.RichElementImage.create(2, {r: 255, g: 255, b: 255}, 255, 'red.png')));
  T(() => o[5].release());
  T(() => o[0].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[0])));
  o[5] = null;
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[5].removeFromParentAndCleanup(true));
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  T(() => o[4].setDelegate({editBoxReturn: function (a, b, c) { return k26(a, b, c); }}));
  T(() => o[4].setDelegate({editBoxEditingDidEnd: function (a, b, c) { return k27(a, b, c); }}));
  T(() => o[0].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[8])));
  return true;
}
function k26(a, b, c) {
  if ((n[26] = (n[26] || 0) + 1) > 3) return true;
  T(() => o[0].addChild(o[2]));
  T(() => o[5].runAction(vx.RemoveSelf.create()));
  return true;
}
function k27(a, b, c) {
  if ((n[27] = (n[27] || 0) + 1) > 3) return true;
  T(() => hold(o[4]));
  o[4] = null;
  return true;
}
function k28(a, b, c) {
  if ((n[28] = (n[28] || 0) + 1) > 3) return true;
  T(() => o[6].setString(''));
  T(() => { a.removeFromParent(); });
  return true;
}
function k29(a, b, c) {
  if ((n[29] = (n[29] || 0) + 1) > 3) return true;
  T(() => letGo(o[7]));
  T(() => scheduler().pauseTarget(o[8]));
  T(() => o[2].setUserObject(null));
  T(() => hold(o[9]));
  return true;
}
function k30(a, b, c) {
  if ((n[30] = (n[30] || 0) + 1) > 3) return true;
  T(() => o[5].removePageAtIndex(0));
  T(() => { a.removeFromParent(); });
  T(() => o[7].setParticleQuota(0));
  T(() => techniques(o[7])[0] && techniques(o[7])[0].copyAttributesTo(o[7]));
  return true;
}
function k31(a, b, c) {
  if ((n[31] = (n[31] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[7]));
  T(() => o[8].setTouchEnabled(false));
  return true;
}
function k32(a, b, c) {
  if ((n[32] = (n[32] || 0) + 1) > 3) return true;
  o[6] = null;
  __fz.gc();
  T(() => o[8].addEventListener(function (a, b, c) { return k33(a, b, c); }));
  T(() => o[1].removeFromParent());
  return true;
}
function k33(a, b, c) {
  if ((n[33] = (n[33] || 0) + 1) > 3) return true;
  T(() => animate3d(o[3], function (a, b, c) { return k34(a, b, c); }, 1));
  T(() => o[8].setTouchEnabled(false));
  T(() => o[5].removePageAtIndex(0));
  return true;
}
function k34(a, b, c) {
  if ((n[34] = (n[34] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[6].attachWithIME());
  return true;
}
function k35(a, b, c) {
  if ((n[35] = (n[35] || 0) + 1) > 3) return true;
  T(() => scheduler().unscheduleAllForTarget(o[9]));
  T(() => letGo(o[3]));
  T(() => o[0].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[7])));
  T(() => o[1].removeComponent('JSB_Callbacks'));
  return true;
}
function k36(a, b, c) {
  if ((n[36] = (n[36] || 0) + 1) > 3) return true;
  o[8] = null;
  T(() => o[6].setString(''));
  return true;
}
function k37(a, b, c) {
  if ((n[37] = (n[37] || 0) + 1) > 3) return true;
  T(() => o[9].removeComponent('JSB_Callbacks'));
  return true;
}
function k38(a, b, c) {
  if ((n[38] = (n[38] || 0) + 1) > 3) return true;
  T(() => o[9].setDelegate({}));
  T(() => techniques(o[7])[0] && techniques(o[7])[0].copyAttributesTo(o[7]));
  T(() => scheduler().pauseTarget(o[2]));
  return true;
}
function k39(a, b, c) {
  if ((n[39] = (n[39] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[4]));
  T(() => hold(o[9]));
  return true;
}
function k40(a, b, c) {
  if ((n[40] = (n[40] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[9].setDelegate({editBoxReturn: function () {}}));
  T(() => o[0].removeElement(1));
  return true;
}
function k41(a, b, c) {
  if ((n[41] = (n[41] || 0) + 1) > 3) return true;
  T(() => o[8].setEnabled(false));
  return true;
}
function k42(a, b, c) {
  if ((n[42] = (n[42] || 0) + 1) > 3) return true;
  T(() => place(o[9]));
  __fz.gc();
  T(() => o[7].startParticleSystem());
  return true;
}
o[0] = T(() => vxui.RichText.create());
T(() => o[0].addChild(o[0]));
T(() => o[0].pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10)));
o[1] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => S.addChild(o[1]));
o[2] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => S.addChild(o[2]));
T(() => place(o[2]));
o[3] = T(() => (function () { var s = jsb.Sprite3D.create('tri.obj'); s && s.addChild(animated()); return s; })());
T(() => S.addChild(o[3]));
T(() => __fz.tick(2));
o[4] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => o[4].addChild(o[4]));
o[5] = T(() => pages(3));
T(() => S.addChild(o[5]));
T(() => o[5].scrollToPage(1));
o[6] = T(() => vxui.TextField.create('name', 'Arial', 12));
T(() => S.addChild(o[6]));
T(() => place(o[6]));
o[7] = T(() => jsb.PUParticleSystem3D.create('scripts/fire.pu'));
T(() => S.addChild(o[7]));
T(() => __fz.tick(3));
o[8] = T(() => vxui.ImageView.create('red.png'));
T(() => o[8].addChild(o[8]));
o[9] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => o[4].addChild(o[9]));
T(() => o[0].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[8])));
T(() => o[0].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[5])));
T(() => o[1].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k0(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k1(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k2(a, b, c); }, editBoxReturn: function (a, b, c) { return k3(a, b, c); }}));
T(() => o[2].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k4(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k9(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k10(a, b, c); }, editBoxReturn: function (a, b, c) { return k11(a, b, c); }}));
T(() => keyFrameListener(function (a, b, c) { return k13(a, b, c); }));
T(() => animate3d(o[3].getChildren()[0] || o[3], function (a, b, c) { return k14(a, b, c); }, 2));
T(() => o[4].setDelegate({editBoxEditingDidEnd: function (a, b, c) { return k15(a, b, c); }}));
T(() => o[4].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k16(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k17(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k19(a, b, c); }, editBoxReturn: function (a, b, c) { return k20(a, b, c); }}));
T(() => o[4].setDelegate({editBoxReturn: function (a, b, c) { return k21(a, b, c); }}));
T(() => o[5].getPage(0) && o[5].getPage(0).addTouchEventListener(function (a, b, c) { return k22(a, b, c); }));
T(() => o[5].addEventListener(function (a, b, c) { return k23(a, b, c); }));
T(() => o[5].getPage(0) && o[5].getPage(0).addTouchEventListener(function (a, b, c) { return k24(a, b, c); }));
T(() => o[6].addEventListener(function (a, b, c) { return k25(a, b, c); }, {}));
T(() => o[6].addEventListener(function (a, b, c) { return k28(a, b, c); }));
T(() => o[7].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k29(a, b, c); }))));
T(() => o[7].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k30(a, b, c); }))));
T(() => techniques(o[7])[0] && techniques(o[7])[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k31(a, b, c); }))));
T(() => callbacksComponent(o[8]));
T(() => o[8].addTouchEventListener(function (a, b, c) { return k32(a, b, c); }));
T(() => o[9].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k35(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k36(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k37(a, b, c); }, editBoxReturn: function (a, b, c) { return k38(a, b, c); }}));
T(() => o[9].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k39(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k40(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k41(a, b, c); }, editBoxReturn: function (a, b, c) { return k42(a, b, c); }}));
T(() => o[6].detachWithIME());
__fz.tick(1);
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.tick(2);
T(() => o[7].getAliveParticleCount());
T(() => __fz.type('\n'));
__fz.tick(1);
T(() => o[0].removeAllComponents());
T(() => o[0].removeElement(1));
T(() => place(o[1]));
__fz.tick(3);
T(() => o[3].getChildByName('tip') && o[3].getChildByName('tip').setPosition3D({x: 1, y: 0, z: 0}));
T(() => o[3]._a && o[3]._a.setQuality(2));
T(() => __fz.type('q'));
__fz.tick(4);
T(() => tap(o[9]));
__fz.tick(1);
__fz.tick(3);
T(() => __fz.type('ab'));
__fz.key(124);
T(() => o[3]._a && o[3]._a.setQuality(2));
__fz.tick(2);
T(() => o[3].getChildByName('tip') && o[3].getChildByName('tip').setPosition3D({x: 1, y: 0, z: 0}));
__fz.tick(1);
T(() => tap(o[8]));
T(() => o[7].setEmittedEmitterQuota(1));
T(() => __fz.type('ab'));
T(() => tap(o[6]));
T(() => o[1].setDelegate({}));
T(() => o[7].setKeepLocal(true));
__fz.type('\b');
T(() => __fz.closeKeyboard());
__fz.tick(1);
__fz.tick(4);
T(() => o[0].pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10)));
T(() => o[7].pauseParticleSystem());
__fz.tick(3);
__fz.tick(3);
T(() => place(o[1]));
T(() => o[2].setString('x'));
// api
K(T(() => (() => { var a0 = 'a'.repeat(1 << 20); return vx.Properties.createNonRefCounted(a0); })()) || T(() => (() => { return new vx.Properties(); })()));
T(() => { var r = pick('vx.Properties', 7); var a0 = 'scripts/lightning.pu'; var a1 = true; var a2 = new Uint8Array(64); return K(r.getMat4(a0, a1, a2)); });
T(() => { var r = pick('vx.Properties', 3); var a0 = '\uD800'; var a1 = {r: 1, g: -1, b: 100, a: 16}; return K(r.getQuaternionFromAxisAngle(a0, a1)); });
T(() => { var r = pick('vx.Properties', 2); var a0 = '%s%n%x'; var a1 = 'tri.obj'; return K(r.getMat4(a0, a1)); });
T(() => { var r = pick('vx.Properties', 4); var a0 = hostile(0, 'beep.wav', null, 1); var a1 = {x: 0.25, y: 4294967296, width: -1, height: 2}; return K(r.getColor(a0, a1)); });
T(() => { var r = pick('vx.Properties', 4); return K(r.getBool()); });
__fz.tick(1);
T(() => { var r = pick('vx.Properties', 3); return K(r.getNextProperty()); });
T(() => { var r = pick('vx.Properties', 4); return K(r.getNextNamespace()); });
__fz.tick(1);
T(() => { var r = pick('vx.Properties', 3); return K(r.getNextNamespace()); });
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 1; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 2; var a1 = 'hot/'; return vx.TransitionProgressRadialCW.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = (pick('vx.Scene', 3) || K(T(() => (() => { var a0 = 1 / 60; var a1 = pick('vx.Scene', 6); return vx.TransitionProgressRadialCW.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = pick('vx.Scene', 3); return vx.TransitionFlipAngular.create(a0, a1); })()) || T(() => (() => { var a0 = 0; var a1 = pick('vx.Scene', 2); return vx.TransitionZoomFlipX.create(a0, a1); })()))); return vx.TransitionFadeUp.create(a0, a1); })()) || T(() => (() => { var a0 = 2; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { var a0 = {width: 0, height: 100}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { var a0 = 8; var a1 = pick('vx.Scene', 7); return vx.TransitionProgressRadialCW.create(a0, a1); })()) || T(() => (() => { var a0 = 'mesh.bin'; var a1 = {r: 255, g: 255, b: 255}; var a2 = 0.25; return vx.TransitionFlipAngular.create(a0, a1, a2); })()))); return vx.TransitionSplitCols.create(a0, a1); })()))); var a2 = 4; return vx.TransitionZoomFlipY.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TransitionFlipX(); })()) || T(() => (() => { var a0 = 16; var a1 = {width: 40, height: 40}; return vx.TransitionZoomFlipY.create(a0, a1); })())), 16383, 'addChild', 0, 1, 1));
T(() => deep(() => K(T(() => (() => { var a0 = -1; var a1 = 'Arial'; return vx.TransitionZoomFlipX.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = (pick('vx.Scene', 0) || K(T(() => (() => { var a0 = 1 / 60; var a1 = (pick('vx.Scene', 5) || K(T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 0); return vx.TransitionProgressOutIn.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 0, height: -1}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { var a0 = 0; var a1 = pick('vx.Scene', 2); var a2 = 0.25; return vx.TransitionFlipY.create(a0, a1, a2); })()))); var a2 = {r: 1 / 60, g: 0.25, b: -1}; return vx.TransitionFade.create(a0, a1, a2); })()) || T(() => (() => { var a0 = {width: 2, height: 100}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { return new vx.TransitionProgressRadialCCW(); })()))); var a2 = 4; return vx.TransitionZoomFlipX.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TransitionZoomFlipX(); })())), 20000, 'addChild', 1, 0, 1));
__fz.done();
