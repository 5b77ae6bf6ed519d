// vexel-script-fuzz seed 1000271857 (deep, peer)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => dispatcher().removeCustomListeners('fz'));
  T(() => o[0].getLayer('ground').removeTileAt({x: 1, y: 1}));
  __fz.gc();
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[4].setAlphaMap(vx.Director.getInstance().getTextureCache().addImage('green.png')));
  T(() => o[0].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
  T(() => o[0].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
  T(() => { a.removeFromParent(); });
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[2].init());
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[0]));
  T(() => o[0].getLayer('ground').releaseMap());
  __fz.gc();
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[0]));
  T(() => o[1].reloadTexture());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[0].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[0]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[4].init());
  T(() => o[4].removeAllChildren());
  T(() => o[4].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 3, y: 0}), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
  o[1] = null;
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[6].cleanup());
  T(() => hold(o[4]));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[2].getStencil() && o[2].getStencil().release());
  T(() => fire());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => hold(o[6]));
  T(() => scheduler().pauseTarget(o[6]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().replaceScene(S));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[3].setTexParameters(0x2601, 0x2601, 0x812F, 0x812F));
  T(() => o[6].release());
  T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[6])));
  T(() => o[4].initHeightMap('height17.png'));
  return true;
}
o[0] = T(() => tilemap());
T(() => S.addChild(o[0]));
T(() => o[0].getLayer('ground').getTileAt({x: 1, y: 2}).setPosition(3, 3));
o[1] = T(() => cube());
o[2] = T(() => new vx.ClippingNode());
T(() => S.addChild(o[2]));
T(() => o[2].setInverted(true));
o[3] = T(() => cube());
o[4] = T(() => terrain(1));
T(() => o[4].addChild(o[4]));
o[5] = T(() => vx.ParallaxNode.create());
T(() => S.addChild(o[5]));
o[6] = T(() => vx.Scene.create());
T(() => vx.Director.getInstance().replaceScene(o[6]));
o[7] = T(() => vx.Director.getInstance().getEventDispatcher().addCustomListener('fz', function (a, b, c) { return k0(a, b, c); }));
T(() => touchListener(o[0].getLayer('ground').getTileAt({x: 2, y: 0}), function (a, b, c) { return k1(a, b, c); }));
T(() => o[0].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k2(a, b, c); }))));
T(() => o[0].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => o[2].addChild(vx.Sprite.create('green.png')));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => o[5].addChild(o[2], 1, {x: 0.5, y: 0.5}, {x: 2, y: 0}));
T(() => o[5].addChild(o[6], 1, {x: 0.5, y: 0.5}, {x: 2, y: 0}));
T(() => o[6].setOnExitCallback(function (a, b, c) { return k10(a, b, c); }));
T(() => o[6].setOnExitCallback(function (a, b, c) { return k11(a, b, c); }));
T(() => o[6].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); }))));
__fz.type('\b');
__fz.tick(3);
T(() => fire());
T(() => o[1].setTexParameters(0x2601, 0x2601, 0x812F, 0x812F));
T(() => o[5].getParallaxArray());
__fz.tick(1);
T(() => o[3].reloadTexture());
__fz.tick(2);
__fz.tick(3);
T(() => o[1].reloadTexture());
T(() => fire());
T(() => o[3].reloadTexture());
T(() => o[7].setEnabled(true));
__fz.type('\b');
T(() => __fz.tick(2));
__fz.tick(3);
T(() => o[5].removeAllChildren());
T(() => o[2].init());
T(() => o[5].setPosition(10, 4));
T(() => vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, o[6])));
T(() => vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, o[6])));
T(() => o[5].removeAllChildrenWithCleanup(true));
T(() => o[4].setDrawWire(true));
T(() => o[0].getLayer('ground').getTileGIDAt({x: 3, y: 3}));
__fz.tick(3);
__fz.tick(1);
T(() => o[3].reloadTexture());
T(() => scheduler().unscheduleAllForTarget(o[4]));
__fz.tick(2);
T(() => o[1].reloadTexture());
__fz.tick(1);
__fz.tick(1);
T(() => dispatcher().removeEventListener(o[7]));
__fz.tick(4);
__fz.tick(4);
T(() => o[6].removeFromParentAndCleanup(true));
// deep
T(() => deep(() => K(T(() => (() => { var a0 = (pick('vx.Node', 4) || K(T(() => (() => { var a0 = 10000000; return vx.ParticleSystem.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = {width: 40, height: 40}; return vx.ParticleSystem.create(a0); })()) || T(() => (() => { var a0 = 3; return vx.ParticleFire.createWithTotalParticles(a0); })()))); var a1 = {x: 0.5, y: 0.5}; return vx.ControlHuePicker.create(a0, a1); })()) || T(() => (() => { return new vx.ControlHuePicker(); })())), 16385, 'addChild', 0, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = (pick('vx.Sprite', 2) || K(T(() => (() => { var a0 = (pick('vx.SpriteFrame', 2) || K(T(() => (() => { var a0 = pick('vx.Texture2D', 2); var a1 = {x: 3, y: 1, width: 4, height: 1 / 60}; return vx.SpriteFrame.createWithTexture(a0, a1); })()) || T(() => (() => { var a0 = 'height17.png'; var a1 = {x: 100, y: 8, width: 16, height: 4}; return vx.SpriteFrame.create(a0, a1); })()) || T(() => (() => { var a0 = 'hero'; var a1 = {x: 4, y: 2, width: 1, height: 3}; var a2 = true; var a3 = {x: 0, y: 1, z: 0}; var a4 = {width: 100, height: 0.25}; return vx.SpriteFrame.create(a0, a1, a2, a3, a4); })()))); return vx.PhysicsSprite.createWithSpriteFrame(a0); })()) || T(() => (() => { var a0 = 'mesh.bin'; return vx.PhysicsSprite.createWithSpriteFrameName(a0); })()) || T(() => (() => { return vx.Sprite.create(); })()))); var a1 = (pick('vx.Sprite', 4) || K(T(() => (() => { return new vx.Sprite(); })()) || T(() => (() => { return vx.Sprite.create(); })()))); var a2 = (pick('vx.Sprite', 6) || K(T(() => (() => { var a0 = (pick('vx.Texture2D', 2) || K(T(() => (() => { var a0 = {radius: 0.5, maxSpeed: 4, maxAcceleration: 20}; var a1 = {width: 40, height: 40}; var a2 = 'sheet.plist'; var a3 = 'missing.png'; var a4 = 'sheet.plist'; var a5 = 'scripts/fire.pu'; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { return new vx.Texture2D(); })()) || T(() => (() => { return new jsb.TextureCube(); })()))); var a1 = 8; return jsb.BillBoard.createWithTexture(a0, a1); })()) || T(() => (() => { var a0 = 'missing.png'; return jsb.BillBoard.create(a0); })()) || T(() => (() => { var a0 = 1 / 60; return jsb.BillBoard.create(a0); })()))); var a3 = (pick('vx.Sprite', 5) || K(T(() => (() => { var a0 = (pick('vx.Texture2D', 4) || K(T(() => (() => { var a0 = 'walk'; var a1 = 'materials/fire.material'; var a2 = 100; var a3 = 'beep.wav'; var a4 = 'height17.png'; var a5 = 'hero.atlas'; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { return new jsb.TextureCube(); })()) || T(() => (() => { return new vx.Texture2D(); })()))); var a1 = 1 / 60; return jsb.BillBoard.createWithTexture(a0, a1); })()) || T(() => (() => { return new jsb.BillBoard(); })()) || T(() => (() => { var a0 = 'arm'; return jsb.BillBoard.create(a0); })()))); var a4 = (pick('vx.Label', 6) || K(T(() => (() => { var a0 = 3; var a1 = 'scripts/fire.pu'; var a2 = 0.5; return vxui.UIVXTextField.create(a0, a1, a2); })()) || T(() => (() => { var a0 = {fontFilePath: 'hero_armature.json', fontSize: 2}; var a1 = 'red.png'; var a2 = 0.5; var a3 = -1; return vx.Label.createWithTTF(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 2; var a2 = 2; var a3 = 48; return vx.Label.createWithCharMap(a0, a1, a2, a3); })()))); var a5 = (pick('vx.Label', 4) || K(T(() => (() => { var a0 = 'hero.json'; var a1 = 'height17.png'; var a2 = 1; var a3 = 4; var a4 = {x: 0.25, y: 0}; return vx.Label.createWithBMFont(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 2; var a2 = 2; var a3 = -1; return vx.Label.createWithCharMap(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = {fontFilePath: 'tri.obj', fontSize: 100}; var a1 = 'walk'; var a2 = 8; var a3 = 0.5; return vx.Label.createWithTTF(a0, a1, a2, a3); })()))); return vx.ControlSwitch.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { var a0 = 'go'; var a1 = (pick('vxui.Scale9Sprite', 0) || K(T(() => (() => { var a0 = (pick('vx.SpriteFrame', 2) || K(T(() => (() => { var a0 = pick('vx.Texture2D', 3); var a1 = {x: 4, y: 1, width: 16, height: 4}; var a2 = true; var a3 = {x: 16, y: 3}; var a4 = {width: 1 / 60, height: 3}; return vx.SpriteFrame.createWithTexture(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = pick('vx.Texture2D', 1); var a1 = {x: -1, y: 1 / 60, width: 0.5, height: 4}; return vx.SpriteFrame.createWithTexture(a0, a1); })()) || T(() => (() => { var a0 = 'scripts/fire.pu'; var a1 = {x: 0, y: 16, width: 0.5, height: -1}; return vx.SpriteFrame.create(a0, a1); })()))); var a1 = {x: 100, y: 0.25, width: 3, height: 100}; return vxui.Scale9Sprite.createWithSpriteFrame(a0, a1); })()) || T(() => (() => { var a0 = 'tri.obj'; return vxui.Scale9Sprite.createWithSpriteFrameName(a0); })()) || T(() => (() => { var a0 = 'missing.png'; var a1 = 16; return vxui.Scale9Sprite.create(a0, a1); })()))); return vx.ControlButton.create(a0, a1); })()) || T(() => (() => { var a0 = 'go'; return vx.ControlButton.create(a0); })())), 16384, 'addChild', 1, 0, 1));
// peer
var c0 = T(() => netXhr('cut', 'GET', 'arraybuffer', null, null));
pump(300);
var c1 = T(() => netXhr('big', 'POST', '', null, new Uint8Array(0)));
pump(600);
__fz.gc();
var c2 = T(() => netXhr('slow', 'GET', 'text', null, null));
pump(300);
pump(800);
__fz.done();
