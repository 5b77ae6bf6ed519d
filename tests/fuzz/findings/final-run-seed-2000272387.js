// vexel-script-fuzz seed 2000272387 (api, edges)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[7].addChild(o[10]));
  T(() => o[8].release());
  T(() => o[4].setTotalParticles(0));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[7].setTexture(vx.Director.getInstance().getTextureCache().addImage('green.png')));
  T(() => o[0].release());
  __fz.gc();
  T(() => o[0].release());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[5]));
  T(() => o[1].setMidpoint({x: 0.5, y: 0.5}));
  T(() => o[1].runAction(vx.Sequence.create(vx.ProgressFromTo.create(0.05, 0, 100), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[1]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => hold(o[1]));
  T(() => o[3].getChildren()[0] && o[3].getChildren()[0].resetSystem());
  T(() => o[1].setSprite(vx.Sprite.create('green.png')));
  T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[5].removeAllComponents());
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[9].stopAllActions());
  T(() => o[9].removeFromParentAndCleanup(true));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => scheduler().pauseTarget(o[5]));
  T(() => o[0].setPosition(32, 32));
  T(() => o[10].disableEffect());
  T(() => customListener(function (a, b, c) { return k8(a, b, c); }, o[0]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[0].init());
  T(() => o[8].release());
  __fz.gc();
  T(() => o[6].runAction(vx.Sequence.create(vx.ProgressFromTo.create(0.05, 0, 100), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[6].setMidpoint({x: 0.5, y: 0.5}));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[6].release());
  T(() => o[6].setType(7));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[4].setTotalParticles(0));
  T(() => o[6].initWithSprite(vx.Sprite.create('red.png')));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[8]));
  T(() => hold(o[8]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[4].setAutoRemoveOnFinish(true));
  T(() => scheduler().unscheduleAllForTarget(o[8]));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[9].drawPoints([], 0, 1, {r: 1, g: 1, b: 1, a: 1}));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[9].drawDot({x: 3, y: 3}, 2, {r: 1, g: 0, b: 0, a: 1}));
  T(() => o[1].release());
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[9].drawPoints([], 0, 1, {r: 1, g: 1, b: 1, a: 1}));
  T(() => o[2].stopSystem());
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[6].removeAllComponents());
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  o[10] = null;
  T(() => touchListener(o[10], function (a, b, c) { return k20(a, b, c); }));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  o[10] = null;
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => hold(o[10]));
  T(() => o[10].disableEffect());
  T(() => o[10].release());
  return true;
}
o[0] = T(() => vx.Node.create());
T(() => o[0].addChild(o[0]));
T(() => o[0].setPosition(32, 32));
o[1] = T(() => new vx.ProgressTimer(vx.Sprite.create('green.png')));
T(() => o[0].addChild(o[1]));
T(() => o[1].setPercentage(50));
o[2] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[2]));
T(() => o[2].resetSystem());
o[3] = T(() => vx.ParticleBatchNode.create('red.png'));
T(() => S.addChild(o[3]));
o[4] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[1].addChild(o[4]));
o[5] = T(() => vx.DrawNode.create());
T(() => o[0].addChild(o[5]));
T(() => o[5].drawDot({x: 3, y: 3}, 2, {r: 1, g: 0, b: 0, a: 1}));
o[6] = T(() => new vx.ProgressTimer(vx.Sprite.create('green.png')));
T(() => o[3].addChild(o[6]));
o[7] = T(() => vx.ParticleBatchNode.create('red.png'));
o[8] = T(() => vx.Node.create());
T(() => S.addChild(o[8]));
T(() => o[8].addChild(o[7]));
o[9] = T(() => new vx.DrawNode());
T(() => S.addChild(o[9]));
T(() => o[9].drawDot({x: 3, y: 3}, 2, {r: 1, g: 0, b: 0, a: 1}));
o[10] = T(() => vx.Label.createWithSystemFont('hi', 'Arial', 12));
T(() => S.addChild(o[10]));
T(() => o[10].setString('abc'));
T(() => touchListener(o[0], function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].scheduleOnce(function (a, b, c) { return k1(a, b, c); }, 0.02));
T(() => o[1].runAction(vx.Sequence.create(vx.ProgressTo.create(0.05, 100), vx.CallFunc.create(function (a, b, c) { return k2(a, b, c); }))));
T(() => o[1].runAction(vx.Sequence.create(vx.ProgressTo.create(0.05, 100), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => o[3].addChild(vx.ParticleSystem.create({maxParticles: 8, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})));
T(() => o[3].getChildren()[0] && o[3].getChildren()[0].setAutoRemoveOnFinish(true));
T(() => o[3].addChild(vx.ParticleSystem.create({maxParticles: 8, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); }))));
T(() => o[6].runAction(vx.Sequence.create(vx.ProgressFromTo.create(0.05, 0, 100), vx.CallFunc.create(function (a, b, c) { return k11(a, b, c); }))));
T(() => o[6].runAction(vx.Sequence.create(vx.ProgressTo.create(0.05, 100), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); }))));
T(() => o[7].getChildren()[0] && o[7].getChildren()[0].setAutoRemoveOnFinish(true));
T(() => o[7].addChild(vx.ParticleSystem.create({maxParticles: 8, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})));
T(() => o[7].addChild(vx.ParticleSystem.create({maxParticles: 8, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})));
T(() => o[8].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k13(a, b, c); }))));
T(() => o[8].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
T(() => o[9].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k15(a, b, c); }))));
T(() => o[9].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k16(a, b, c); }))));
T(() => o[9].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k17(a, b, c); }))));
T(() => o[10].getLetter(0) && o[10].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k18(a, b, c); }))));
T(() => o[10].getLetter(0) && o[10].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k19(a, b, c); }))));
T(() => o[10].getLetter(0) && o[10].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k21(a, b, c); }))));
__fz.tick(1);
T(() => __fz.tick(1));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[9].removeAllChildren());
__fz.tick(2);
__fz.tick(1);
T(() => o[10].setString('abc'));
T(() => o[10].removeAllChildren());
T(() => o[1].setType(0));
T(() => o[4].stopSystem());
T(() => __fz.tick(1));
__fz.tick(3);
__fz.tick(3);
__fz.tick(1);
T(() => __fz.tick(1));
__fz.tick(3);
T(() => o[8].setPosition(32, 32));
// api
K(T(() => (() => { var a0 = 0.5; var a1 = 0.25; var a2 = 16; var a3 = 0.5; return vx.TintBy.create(a0, a1, a2, a3); })()) || T(() => (() => { return new vx.TintBy(); })()));
K(T(() => (() => { return vxs.SkeletonNode.create(); })()) || T(() => (() => { return new vxs.SkeletonNode(); })()));
T(() => harvest(pick('vxs.SkeletonNode', 5)));
K(T(() => (() => { return vx.Director.getInstance(); })()) || T(() => (() => { return new vx.Director(); })()));
K(T(() => (() => { return vx.Director.getInstance(); })()) || T(() => (() => { return new vx.Director(); })()));
T(() => harvest(pick('vx.Director', 7)));
T(() => { var r = pick('vx.TintBy', 7); return K(r.getElapsed()); });
__fz.gc();
T(() => { var r = pick('vx.Director', 5); return K(r.popScene()); });
T(() => { var r = pick('vxs.SkeletonNode', 5); return K(r.getPhysicsBody()); });
T(() => { return K(vx.Director.getInstance()); });
T(() => { var r = pick('vxs.SkeletonNode', 3); var a0 = '__proto__'; var a1 = {a: 'hero.png'}; return K(r.addSkinGroup(a0, a1)); });
T(() => { var r = pick('vxs.SkeletonNode', 5); return K(r.stopAllActions()); });
T(() => { var r = pick('vx.Director', 7); return K(r.getAnimationInterval()); });
T(() => { var r = pick('vx.Director', 3); return K(r.stopAnimation()); });
T(() => { var r = pick('vx.TintBy', 4); var a0 = vx.Node.create(); return K(r.setTarget(a0)); });
T(() => { var r = pick('vx.Director', 2); return K(r.popToRootScene()); });
__fz.tick(1);
__fz.tick(3);
T(() => { var r = pick('vx.Director', 6); var a0 = {x: 0.5, y: 1}; return K(r.convertToUI(a0)); });
__fz.tick(3);
T(() => { var r = pick('vx.TintBy', 7); var a0 = pick('vx.Node', 1); return K(r.startWithTarget(a0)); });
__fz.gc();
T(() => { var a0 = 'other'; var a1 = 4; var a2 = 1; var a3 = 8; return K(vx.TintBy.create(a0, a1, a2, a3)); });
T(() => { var r = pick('vx.Director', 6); var a0 = 0; return K(r.setNextDeltaTimeZero(a0)); });
T(() => { var a0 = 1e8; var a1 = {width: 40, height: 40}; var a2 = 4; var a3 = 1e-300; return K(vx.TintBy.create(a0, a1, a2, a3)); });
T(() => { var a0 = 1e300; return K(vx.Director.getInstance(a0)); });
T(() => { var a0 = 16; var a1 = {width: 40, height: 40}; var a2 = 2; var a3 = 3; return K(vx.TintBy.create(a0, a1, a2, a3)); });
T(() => { var r = pick('vx.Director', 7); return K(r.getEventDispatcher()); });
T(() => { var r = pick('vx.TintBy', 0); var a0 = 0.5; return K(r.repeat(a0)); });
__fz.gc();
__fz.tick(2);
// edges
T(() => edgeChain(() => K(T(() => (() => { var a0 = 'red.png'; var a1 = 'green.png'; var a2 = 'red.png'; return vx.ControlSlider.create(a0, a1, a2); })()) || T(() => (() => { var a0 = (pick('vx.Sprite', 7) || K(T(() => (() => { var a0 = (pick('vx.SpriteFrame', 4) || K(T(() => (() => { var a0 = pick('vx.Texture2D', 7); var a1 = {x: 8, y: -1, width: 0, height: 1}; var a2 = true; var a3 = {x: 16, y: 0.5}; var a4 = {width: 3, height: 0.25}; return vx.SpriteFrame.createWithTexture(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = 0.02; var a1 = {x: 0.25, y: 1, width: 3, height: 2}; var a2 = 255; var a3 = 'hi'; var a4 = {width: 0, height: 0.25}; return vx.SpriteFrame.create(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = 'walk'; var a1 = {x: 0.5, y: 1, width: 0.5, height: 0.5}; return vx.SpriteFrame.create(a0, a1); })()))); return vx.PhysicsSprite.createWithSpriteFrame(a0); })()) || T(() => (() => { var a0 = 'wave.v3t'; return vx.PhysicsSprite.createWithSpriteFrameName(a0); })()) || T(() => (() => { return vx.Sprite.create(); })()))); var a1 = 'green.png'; var a2 = (pick('vx.Sprite', 5) || K(T(() => (() => { var a0 = 'beep.wav'; return vxs.Skin.createWithSpriteFrameName(a0); })()) || T(() => (() => { var a0 = 4; return jsb.BillBoard.create(a0); })()) || T(() => (() => { var a0 = (pick('vx.Texture2D', 7) || K(T(() => (() => { var a0 = 'hero.json'; var a1 = {r: 255, g: 255, b: 255}; var a2 = 'wave.v3t'; var a3 = 'hero.atlas'; var a4 = 'hero'; var a5 = 10; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { return new jsb.TextureCube(); })()) || T(() => (() => { return new vx.Texture2D(); })()))); var a1 = 1; return jsb.BillBoard.createWithTexture(a0, a1); })()))); var a3 = (pick('vx.Sprite', 0) || K(T(() => (() => { var a0 = 'red.png'; return jsb.BillBoard.create(a0); })()) || T(() => (() => { var a0 = 'red.png'; return vxs.Skin.create(a0); })()) || T(() => (() => { var a0 = 'hero_armature.json'; var a1 = {x: 3, y: 8, width: 100, height: 2}; return jsb.BillBoard.create(a0, a1); })()))); return vx.ControlSlider.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 'green.png'; var a2 = 'red.png'; var a3 = 'height17.png'; return vx.ControlSlider.create(a0, a1, a2, a3); })())), 'setProgressSprite', 10, 2));
__fz.tick(3);
T(() => edgeChain(() => K(T(() => (() => { var a0 = 4; var a1 = (pick('vx.Scene', 6) || K(T(() => (() => { var a0 = 8; var a1 = (pick('vx.Scene', 4) || K(T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 6); return vx.TransitionFadeDown.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionProgressInOut(); })()) || T(() => (() => { return new vx.TransitionFadeDown(); })()))); return vx.TransitionMoveInR.create(a0, a1); })()) || T(() => (() => { var a0 = 0.25; var a1 = (pick('vx.Scene', 5) || K(T(() => (() => { var a0 = 'VXAnimate3DDisplayedNotification'; var a1 = 8; return vx.TransitionFadeTR.create(a0, a1); })()) || T(() => (() => { var a0 = 'hero'; var a1 = 'hot/'; return vx.TransitionShrinkGrow.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 7); return vx.TransitionSlideInB.create(a0, a1); })()))); return vx.TransitionProgress.create(a0, a1); })()) || T(() => (() => { var a0 = 0.05; var a1 = {x: 9, y: 3}; return vx.TransitionSlideInL.create(a0, a1); })()))); return vx.TransitionProgressVertical.create(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = (pick('vx.Scene', 5) || K(T(() => (() => { var a0 = 0.5; var a1 = (pick('vx.Scene', 6) || K(T(() => (() => { var a0 = 100; var a1 = 'green.png'; var a2 = 100; return vx.TransitionZoomFlipAngular.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 0.25; var a1 = pick('vx.Scene', 3); return vx.TransitionJumpZoom.create(a0, a1); })()) || T(() => (() => { var a0 = -1; var a1 = pick('vx.Scene', 6); var a2 = 0.5; return vx.TransitionFlipAngular.create(a0, a1, a2); })()))); return vx.TransitionFade.create(a0, a1); })()) || T(() => (() => { var a0 = 2; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 8; var a1 = pick('vx.Scene', 3); var a2 = {x: 0, y: -1, z: 0}; return vx.TransitionZoomFlipY.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 4); return vx.TransitionJumpZoom.create(a0, a1); })()) || T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 2); return vx.TransitionMoveInB.create(a0, a1); })()))); return vx.TransitionTurnOffTiles.create(a0, a1); })()) || T(() => (() => { var a0 = 0.05; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 0.02; var a1 = pick('vx.Scene', 7); return vx.TransitionTurnOffTiles.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionMoveInL(); })()) || T(() => (() => { var a0 = 100; var a1 = pick('vx.Scene', 0); return vx.TransitionFlipY.create(a0, a1); })()))); return vx.TransitionCrossFade.create(a0, a1); })()))); return vx.TransitionMoveInL.create(a0, a1); })()) || T(() => (() => { var a0 = 'sheet.plist'; return vxui.Scale9Sprite.createWithSpriteFrameName(a0); })())), 'getNodeToParentTransform3D', 6, 1));
__fz.tick(1);
T(() => edgeChain(() => K(T(() => (() => { var a0 = {x: 3, y: 4, z: 0.5}; var a1 = {width: 40, height: 40}; var a2 = {x: 1 / 60, y: 2}; return vx.TableView.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TableView(); })())), 'setDataSource', 4, 2));
__fz.tick(3);
T(() => edge(K(T(() => (() => { var a0 = 'hero'; return vxs.Armature.create(a0); })()) || T(() => (() => { var a0 = 'mesh.bin'; var a1 = 100000000; return vxs.Armature.create(a0, a1); })()) || T(() => (() => { return new vxs.Armature(); })())), 'setBatchNode', () => K(T(() => (() => { return vxs.BatchNode.create(); })()) || T(() => (() => { return new vxs.BatchNode(); })())), 3));
__fz.tick(2);
__fz.done();
