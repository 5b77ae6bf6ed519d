// vexel-script-fuzz seed 272439 (edges, deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[0].setString('x'));
  __fz.gc();
  T(() => o[0].setDelegate({editBoxReturn: function () {}}));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[0].setDelegate({editBoxReturn: function (a, b, c) { return k2(a, b, c); }}));
  T(() => { a.removeFromParent(); });
  T(() => o[1].setTexture(null));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[0].removeComponent('JSB_Callbacks'));
  o[2] = null;
  T(() => o[0].removeAllChildren());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(o[4]));
  __fz.gc();
  T(() => o[3].setUserObject(null));
  T(() => o[4].addChild(o[5]));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[5]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[5].setUserObject(vx.Node.create()));
  T(() => hold(o[1]));
  T(() => o[0].initWithSizeAndBackgroundSprite({width: 30, height: 12}, 'green.png'));
  T(() => o[1].initWithFile('green.png'));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].addPage(vxui.Layout.create()));
  T(() => o[0].setString('x'));
  T(() => o[0].setDelegate({editBoxReturn: function () {}}));
  T(() => o[1].release());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[1].stopAllActions());
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[0]));
  o[0] = null;
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[3].scrollToPage(1));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[3].insertPage(vxui.Layout.create(), 0));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[4].setTotalParticles(0));
  T(() => o[1].init());
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[0].setDelegate({}));
  T(() => o[1].setTexture(null));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[4].stopAllActions());
  T(() => o[1].initWithFile('green.png'));
  T(() => o[5].setEnabled(false));
  T(() => o[6].removeAllPages());
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[6].getPage(0) && o[6].getPage(0).addTouchEventListener(function (a, b, c) { return k15(a, b, c); }));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[6].removeAllPages());
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[3].removePage(o[3].getPage(1)));
  T(() => scheduler().pauseTarget(o[1]));
  return true;
}
o[0] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => S.addChild(o[0]));
T(() => place(o[0]));
o[1] = T(() => new vx.Sprite('green.png'));
T(() => S.addChild(o[1]));
o[2] = T(() => vx.ParticleBatchNode.create('red.png'));
T(() => S.addChild(o[2]));
o[3] = T(() => pages(2));
T(() => o[3].addChild(o[3]));
o[4] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[0].addChild(o[4]));
o[5] = T(() => vxui.Slider.create());
T(() => o[0].addChild(o[5]));
o[6] = T(() => pages(2));
T(() => o[3].addChild(o[6]));
T(() => o[0].setDelegate({editBoxEditingDidBegin: function (a, b, c) { return k0(a, b, c); }, editBoxTextChanged: function (a, b, c) { return k1(a, b, c); }, editBoxEditingDidEnd: function (a, b, c) { return k3(a, b, c); }, editBoxReturn: function (a, b, c) { return k4(a, b, c); }}));
T(() => o[0].setDelegate({editBoxEditingDidEnd: function (a, b, c) { return k5(a, b, c); }}));
T(() => touchListener(o[1], function (a, b, c) { return k6(a, b, c); }));
T(() => o[1].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[2].getChildren()[0] && o[2].getChildren()[0].setAutoRemoveOnFinish(true));
T(() => o[2].addChild(vx.ParticleSystem.create({maxParticles: 8, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})));
T(() => o[3].getPage(0) && o[3].getPage(0).addTouchEventListener(function (a, b, c) { return k8(a, b, c); }));
T(() => o[3].getPage(0) && o[3].getPage(0).addTouchEventListener(function (a, b, c) { return k9(a, b, c); }));
T(() => o[3].addEventListener(function (a, b, c) { return k10(a, b, c); }));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[5].addTouchEventListener(function (a, b, c) { return k11(a, b, c); }, {}));
T(() => o[5].addTouchEventListener(function (a, b, c) { return k12(a, b, c); }));
T(() => o[5].addEventListener(function (a, b, c) { return k13(a, b, c); }, {}));
T(() => o[6].getPage(0) && o[6].getPage(0).addTouchEventListener(function (a, b, c) { return k14(a, b, c); }));
T(() => o[6].addEventListener(function (a, b, c) { return k16(a, b, c); }));
T(() => __fz.closeKeyboard());
T(() => o[6].removeAllPages());
T(() => scheduler().pauseTarget(o[2]));
T(() => o[3].setUserObject(vx.Node.create()));
__fz.tick(4);
T(() => o[3].insertPage(vxui.Layout.create(), 0));
__fz.tick(1);
__fz.tick(4);
__fz.tick(2);
__fz.closeKeyboard();
__fz.tick(3);
__fz.gc();
__fz.tick(3);
T(() => o[4].resetSystem());
T(() => o[3].removeAllPages());
__fz.tick(2);
__fz.tick(3);
__fz.tick(3);
T(() => o[1].setPosition(30, 30));
T(() => place(o[5]));
__fz.tick(4);
__fz.tick(4);
T(() => tap(o[5]));
T(() => o[2].addChild(vx.ParticleSystem.create({maxParticles: 4, particleLifespan: 0.1, duration: 0.1, textureFileName: 'red.png'}), 3));
T(() => o[0].setString('x'));
__fz.gc();
__fz.tick(4);
T(() => tap(o[0]));
// edges
T(() => edge(K(T(() => (() => { var a0 = 'red.png'; var a1 = 'green.png'; var a2 = 'red.png'; var a3 = (pick('vx.Sprite', 4) || K(T(() => (() => { return vx.Sprite.create(); })()) || T(() => (() => { return new vx.Sprite(); })()))); return vx.ControlSlider.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = (pick('vx.Sprite', 6) || K(T(() => (() => { var a0 = 'sheet.plist'; return vx.PhysicsSprite.createWithSpriteFrameName(a0); })()) || T(() => (() => { var a0 = 'Arial'; var a1 = {x: 1, y: 0}; return jsb.BillBoard.create(a0, a1); })()) || T(() => (() => { var a0 = (pick('vx.SpriteFrame', 3) || K(T(() => (() => { var a0 = 'hero.atlas'; var a1 = {x: 1 / 60, y: 2, width: 3, height: 0.5}; return vx.SpriteFrame.create(a0, a1); })()) || T(() => (() => { var a0 = pick('vx.Texture2D', 7); var a1 = {x: 0.5, y: 1 / 60, width: 2, height: 3}; var a2 = true; var a3 = {x: 16, y: 1 / 60}; var a4 = {width: 0.5, height: 16}; return vx.SpriteFrame.createWithTexture(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = 'scripts/storm.pu'; var a1 = {x: 0.25, y: 0, width: 1 / 60, height: 0}; var a2 = false; var a3 = {x: 0, y: 1, z: 0}; var a4 = 'Arial'; return vx.SpriteFrame.create(a0, a1, a2, a3, a4); })()))); return vx.PhysicsSprite.createWithSpriteFrame(a0); })()))); var a2 = 'red.png'; return vx.ControlSlider.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 'green.png'; var a2 = 12; var a3 = 'mesh.bin'; return vx.ControlSlider.create(a0, a1, a2, a3); })())), 'setProgressSprite', () => K(T(() => (() => { var a0 = 3; var a1 = {x: 4, y: 0}; return jsb.BillBoard.create(a0, a1); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 'Arial'; var a2 = 1 / 60; return jsb.BillBoard.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 'materials/fire.material'; return vxs.Skin.create(a0); })())), 1));
__fz.tick(2);
T(() => edge(K(T(() => (() => { return vxui.RadioButtonGroup.create(); })()) || T(() => (() => { return new vxui.RadioButtonGroup(); })())), 'removeRadioButton', () => K(T(() => (() => { var a0 = 'hero_armature.json'; var a1 = 'hero'; return vxui.RadioButton.create(a0, a1); })()) || T(() => (() => { var a0 = 'beep.wav'; var a1 = 'Arial'; var a2 = 'hero.atlas'; var a3 = 'sheet.plist'; var a4 = 'Arial'; var a5 = 2; return vxui.RadioButton.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { var a0 = 'hero'; var a1 = 'hero'; var a2 = 'scripts/swarm.pu'; var a3 = 'scripts/swarm.pu'; var a4 = {x: 0, y: 0, z: 1}; return vxui.RadioButton.create(a0, a1, a2, a3, a4); })())), 2));
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 'scripts/swarm.pu'; var a1 = 'red.png'; var a2 = 0.5; var a3 = {x: 0, y: 1, z: 0}; var a4 = 100; var a5 = 2; return vx.LabelTTF.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { var a0 = 'scripts/lightning.pu'; var a1 = 'walk'; var a2 = 100; var a3 = {width: -1, height: 1}; return vx.LabelTTF.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 'walk'; var a1 = {fontName: 'wave.v3t', fontSize: 1}; return vx.LabelTTF.createWithFontDefinition(a0, a1); })())), 1000, 'addChild', 1, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 3; var a1 = 'red.png'; return vx.TransitionFadeTR.create(a0, a1); })()) || T(() => (() => { var a0 = 'hero'; var a1 = (pick('vxs.Bone', 3) || K(T(() => (() => { var a0 = 'other'; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()) || T(() => (() => { return new vxs.Bone(); })()))); return vxs.Armature.create(a0, a1); })()) || T(() => (() => { var a0 = 0.25; return vx.ParticleSpiral.createWithTotalParticles(a0); })())), 50000, 'addChild', 1, 1, 0));
__fz.done();
