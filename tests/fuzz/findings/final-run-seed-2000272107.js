// vexel-script-fuzz seed 2000272107 (shared, deep)
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[10].getChildren()[0].removeFromParent());
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[0].removeAllPages());
  o[6] = null;
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[4]));
  T(() => o[0].setUserObject(null));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[2].reloadTexture());
  T(() => o[4].removeFromParentAndCleanup(true));
  __fz.gc();
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => touchListener(o[7], function (a, b, c) { return k5(a, b, c); }));
  T(() => o[6].removeAllPages());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[4].addChild(o[7]));
  __fz.gc();
  T(() => letGo(o[7]));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[2].setTexParameters(0x2601, 0x2601, 0x812F, 0x812F));
  T(() => o[4].removeFromParent());
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[4]._a && o[4]._a.step(0.25));
  o[9] = null;
  T(() => o[4].cleanup());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => letGo(o[2]));
  T(() => o[3].getHeightData());
  o[7] = null;
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[7].getLetter(0) && o[7].getLetter(0).removeFromParent());
  T(() => o[2].reloadTexture());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[7].getLetter(0) && o[7].getLetter(0).release());
  T(() => o[0].addChild(o[7]));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[9].runAction(vx.Speed.create(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); })), 2)));
  T(() => { a.removeFromParent(); });
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[10].getChildren()[0].unselected());
  o[5] = null;
  T(() => o[10].getChildren()[0].setCallback(function (a, b, c) { return k14(a, b, c); }));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[1].initWithFade(0.1, 1, 4, {r: 255, g: 0, b: 0}, 'green.png'));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[11].removeAllChildren());
  T(() => { a.removeFromParent(); });
  T(() => o[10].removeAllChildren());
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  __fz.gc();
  __fz.gc();
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
o[0] = T(() => pages(2));
T(() => o[0].addChild(o[0]));
o[1] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => o[0].addChild(o[1]));
o[2] = T(() => cube());
o[3] = T(() => terrain(0));
T(() => S.addChild(o[3]));
o[4] = T(() => animated());
T(() => S.addChild(o[4]));
o[5] = T(() => vx.ParallaxNode.create());
T(() => o[4].addChild(o[5]));
T(() => o[5].setPosition(10, 4));
o[6] = T(() => pages(2));
T(() => o[6].addChild(o[6]));
T(() => o[6].scrollToPage(1));
o[7] = T(() => vx.Label.createWithCharMap('red.png', 2, 2, 48));
T(() => o[0].addChild(o[7]));
T(() => o[7].setString('abc'));
o[8] = T(() => vx.SpriteBatchNode.create('red.png'));
o[9] = T(() => vx.Layer.create());
T(() => S.addChild(o[9], 3));
T(() => o[9].addChild(o[8]));
T(() => o[8].getChildren()[0] && o[8].reorderChild(o[8].getChildren()[0], 5));
o[10] = T(() => menu(function (a, b, c) { return k0(a, b, c); }, true));
T(() => S.addChild(o[10]));
T(() => tapItem(o[10]));
o[11] = T(() => tilemap());
T(() => S.addChild(o[11]));
T(() => o[11].getLayer('ground').getTileAt({x: 1, y: 2}).setPosition(3, 3));
T(() => o[0].getPage(0) && o[0].getPage(0).addTouchEventListener(function (a, b, c) { return k1(a, b, c); }));
T(() => o[0].addEventListener(function (a, b, c) { return k2(a, b, c); }));
T(() => o[1].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
T(() => o[3].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 3, y: 0}), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => keyFrameListener(function (a, b, c) { return k6(a, b, c); }, o[4]));
T(() => keyFrameListener(function (a, b, c) { return k7(a, b, c); }, o[4]));
T(() => o[5].addChild(o[6], 1, {x: 0.5, y: 0.5}, {x: 2, y: 0}));
T(() => o[6].addEventListener(function (a, b, c) { return k8(a, b, c); }));
T(() => touchListener(o[7], function (a, b, c) { return k9(a, b, c); }));
T(() => touchListener(o[7], function (a, b, c) { return k10(a, b, c); }));
T(() => o[8].addChild(vx.Sprite.create('red.png'), 2) || (o[8].getChildren()[0] && o[8].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => touchListener(o[9], function (a, b, c) { return k11(a, b, c); }));
T(() => o[10].getChildren()[0].setCallback(function (a, b, c) { return k13(a, b, c); }));
T(() => o[10].getChildren()[0].setCallback(function (a, b, c) { return k15(a, b, c); }));
T(() => o[10].getChildren()[0].setCallback(function (a, b, c) { return k16(a, b, c); }));
T(() => o[11].getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k17(a, b, c); }))));
T(() => o[10].alignItemsVertically());
__fz.tick(3);
T(() => o[1].setPosition(20, 12));
__fz.tick(1);
T(() => o[0].scrollToPage(1));
T(() => o[5].init());
T(() => o[11].getLayer('ground').getTileGIDAt({x: 3, y: 3}));
__fz.gc();
T(() => drag(o[0]));
__fz.tick(1);
T(() => o[0].stopAllActions());
__fz.tick(4);
__fz.key(124);
T(() => o[4]._a && o[4]._a.setSpeed(3));
__fz.tick(2);
__fz.tick(3);
__fz.tick(3);
T(() => o[2].setTexParameters(0x2601, 0x2601, 0x812F, 0x812F));
__fz.type('z');
__fz.type('\b');
T(() => o[1].setPosition(20, 12));
__fz.tick(2);
T(() => scheduler().unscheduleAllForTarget(o[0]));
__fz.closeKeyboard();
T(() => o[11].getLayer('ground').setTileGID(0, {x: 1, y: 2}));
T(() => o[10].alignItemsVertically());
__fz.tick(4);
__fz.tick(1);
T(() => o[9].setPosition(32, 32));
__fz.tick(3);
__fz.tick(4);
// shared
var S2 = K(new vx.Scene());
T(() => inits(S, 15));
T(() => harvest(S));
T(() => inits(S2, 11));
T(() => harvest(S2));
K(T(() => (() => { var a0 = 'arm'; var a1 = 'mesh.geom'; return jsb.NavMesh.create(a0, a1); })()) || T(() => (() => { return new jsb.NavMesh(); })()));
K(T(() => (() => { var a0 = 'scripts/sparks.pu'; var a1 = 'mesh.geom'; return jsb.NavMesh.create(a0, a1); })()) || T(() => (() => { return new jsb.NavMesh(); })()));
K(T(() => (() => { var a0 = {radius: 1 / 60, height: 0.5, maxSpeed: 16, maxAcceleration: 0.25}; return jsb.NavMeshAgent.create(a0); })()) || T(() => (() => { return new jsb.NavMeshAgent(); })()));
T(() => shared('jsb.NavMesh', 'addNavMeshAgent', pick('jsb.NavMeshAgent', 4), ['update']));
T(() => S.addChild(K(T(() => (() => { var a0 = 'hero'; return vxs.Armature.create(a0); })()) || T(() => (() => { var a0 = 'hero'; var a1 = (pick('vxs.Bone', 3) || K(T(() => (() => { var a0 = 'go'; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()) || T(() => (() => { return new vxs.Bone(); })()))); return vxs.Armature.create(a0, a1); })()) || T(() => (() => { return vxs.Armature.create(); })()))));
K(T(() => (() => { return new vxs.Armature(); })()) || T(() => (() => { return vxs.Armature.create(); })()) || T(() => (() => { var a0 = 'arm'; var a1 = {r: 255, g: 255, b: 255}; return vxs.Armature.create(a0, a1); })()));
K(T(() => (() => { return new vxs.Bone(); })()) || T(() => (() => { var a0 = 'other'; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()));
T(() => shared('vxs.Armature', 'setParentBone', pick('vxs.Bone', 1), ['updateOffsetPoint', 'update', 'updateDisplayedColor', 'updateDisplayedOpacity', 'updateTransform', 'visit']));
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 1 / 60; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 1 / 60; var a1 = (pick('vx.Scene', 0) || K(T(() => (() => { var a0 = 0.25; var a1 = 'hot/'; var a2 = {r: 3, g: 2, b: 0.5}; return vx.TransitionFade.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 4; var a1 = pick('vx.Scene', 7); return vx.TransitionTurnOffTiles.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionCrossFade(); })()))); return vx.TransitionScene.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 0.5; var a1 = pick('vx.Scene', 4); return vx.TransitionMoveInB.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = {x: 9, y: 3}; return vx.TransitionSplitRows.create(a0, a1); })()) || T(() => (() => { var a0 = 'green.png'; var a1 = {x: 1, y: 0}; return vx.TransitionProgressVertical.create(a0, a1); })()))); return vx.TransitionFadeUp.create(a0, a1); })()) || T(() => (() => { var a0 = 0.02; var a1 = (pick('vx.Scene', 5) || K(T(() => (() => { var a0 = -1; var a1 = pick('vx.Scene', 7); return vx.TransitionFadeDown.create(a0, a1); })()) || T(() => (() => { var a0 = {radius: 0.5, maxSpeed: 4, maxAcceleration: 20}; var a1 = pick('vx.Scene', 7); return vx.TransitionSlideInR.create(a0, a1); })()) || T(() => (() => { var a0 = 0; var a1 = pick('vx.Scene', 5); return vx.TransitionProgressInOut.create(a0, a1); })()))); return vx.TransitionMoveInR.create(a0, a1); })()))); return vx.TransitionJumpZoom.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionJumpZoom(); })())), 16385, 'addChild', 0, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 0; var a1 = (pick('vx.Scene', 4) || K(T(() => (() => { var a0 = {width: 16, height: 100}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { return new vx.TransitionFlipY(); })()) || T(() => (() => { return new vx.TransitionFlipAngular(); })()))); return vx.TransitionFade.create(a0, a1); })()) || T(() => (() => { var a0 = {x: 8, y: 4, z: 0.5}; var a1 = {x: 0.25, y: 16, z: 0.5}; var a2 = {r: 4, g: 3, b: 4}; var a3 = 1; var a4 = {x: 0, y: 0, z: 1}; var a5 = 16; return vx.SpotLight.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { var a0 = {fontFilePath: 'wave.v3t', fontSize: 16}; var a1 = 'hero.json'; var a2 = 1; var a3 = 0.25; return vx.Label.createWithTTF(a0, a1, a2, a3); })())), 20000, 'addChild', 0, 0, 2));
__fz.done();
