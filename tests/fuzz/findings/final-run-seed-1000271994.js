// vexel-script-fuzz seed 1000271994 (convert, edges, deep, reentry)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => hold(o[3]));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => { a.removeFromParent(); });
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => letGo(o[8]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[1].release());
  o[3] = null;
  T(() => { a.removeFromParent(); });
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[2].initWithFile('tri.obj'));
  T(() => o[1].setCameraFlag(2));
  T(() => o[9].resetSystem());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[9].setAutoRemoveOnFinish(true));
  T(() => o[4].setTexture(null));
  T(() => o[10].init());
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[13].init());
  T(() => o[10].release());
  T(() => { a.removeFromParent(); });
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => jsb.Sprite3DCache.getInstance().removeAllSprite3DData());
  o[5] = null;
  T(() => S.addChild(o[5]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => scheduler().pauseTarget(o[5]));
  T(() => jsb.Sprite3DCache.getInstance().removeAllSprite3DData());
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); }))));
  T(() => letGo(o[5]));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[4].setTexture(null));
  T(() => o[3].release());
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => glMess(5));
  T(() => S.addChild(o[6]));
  T(() => o[2].setTexture('red.png'));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[7].initWithFilePath('scripts/sparks.pu'));
  T(() => o[8].runAction(vx.RemoveSelf.create()));
  T(() => o[7].removeAllChildren());
  T(() => scheduler().unscheduleAllForTarget(o[7]));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[7].startParticleSystem());
  o[7] = null;
  T(() => { a.removeFromParent(); });
  T(() => delete o[6].draw);
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => o[8].setPosition(32, 32));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(o[12]));
  T(() => o[5].setUserObject(vx.Node.create()));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => hold(o[12]));
  T(() => o[13].removeAllChildren());
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  o[7] = null;
  T(() => jsb.Sprite3DCache.getInstance().removeAllSprite3DData());
  T(() => letGo(o[11]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => jsb.Sprite3D.createAsync('tri.obj', 'red.png', function (a, b, c) { return k20(a, b, c); }, o[11], 1));
  T(() => o[4].initWithFile('green.png'));
  T(() => o[13].release());
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[6]));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[9].removeFromParent());
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[9]));
  return true;
}
function k21(a, b, c) {
  if ((n[21] = (n[21] || 0) + 1) > 3) return true;
  T(() => o[7].removeAllComponents());
  return true;
}
function k22(a, b, c) {
  if ((n[22] = (n[22] || 0) + 1) > 3) return true;
  T(() => o[12].release());
  o[8] = null;
  return true;
}
function k23(a, b, c) {
  if ((n[23] = (n[23] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[7].setParticleQuota(0));
  T(() => delete o[10].draw);
  __fz.gc();
  return true;
}
function k24(a, b, c) {
  if ((n[24] = (n[24] || 0) + 1) > 3) return true;
  T(() => o[13].setUserObject(vx.Node.create()));
  T(() => o[0].runAction(vx.RemoveSelf.create()));
  T(() => { a.removeFromParent(); });
  T(() => o[11].release());
  return true;
}
function k25(a, b, c) {
  if ((n[25] = (n[25] || 0) + 1) > 3) return true;
  T(() => o[3].removeFromParent());
  T(() => o[2].removeAllAttachNode());
  T(() => o[13].startParticleSystem());
  return true;
}
o[0] = T(() => vx.Node.create());
T(() => o[0].addChild(o[0]));
T(() => o[0].setPosition(32, 32));
o[1] = T(() => vx.Camera.createPerspective(60, 1, 1, 100));
T(() => S.addChild(o[1]));
T(() => o[1].setCameraFlag(2));
o[2] = T(() => new jsb.Sprite3D('tri.obj'));
T(() => o[2].addChild(o[2]));
o[3] = T(() => vx.Camera.createOrthographic(64, 64, 1, 100));
T(() => o[3].addChild(o[3]));
T(() => o[3].setCameraFlag(2));
o[4] = T(() => vx.Sprite.create('red.png'));
T(() => o[1].addChild(o[4]));
T(() => o[4].setPosition(30, 30));
o[5] = T(() => new jsb.Sprite3D('tri.obj'));
T(() => o[0].addChild(o[5]));
o[6] = T(() => glNode(function (a, b, c) { return k0(a, b, c); }, 3));
T(() => o[3].addChild(o[6], 4));
o[7] = T(() => jsb.PUParticleSystem3D.create('scripts/sparks.pu'));
o[8] = T(() => vx.Node.create());
T(() => S.addChild(o[8], 3));
T(() => o[8].addChild(o[7]));
o[9] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[8].addChild(o[9]));
T(() => o[9].resetSystem());
o[10] = T(() => glNode(function (a, b, c) { return k1(a, b, c); }, 0));
T(() => o[9].addChild(o[10]));
o[11] = T(() => new jsb.Sprite3D('tri.obj'));
o[12] = T(() => vx.Node.create());
T(() => S.addChild(o[12], 3));
T(() => o[12].addChild(o[11]));
o[13] = T(() => jsb.PUParticleSystem3D.create('scripts/swarm.pu'));
T(() => S.addChild(o[13]));
T(() => touchListener(o[0], function (a, b, c) { return k2(a, b, c); }));
T(() => o[0].runAction(vx.Follow.create(o[7])));
T(() => o[1].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
T(() => o[2].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => o[3].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => touchListener(o[4], function (a, b, c) { return k6(a, b, c); }));
T(() => o[5].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => (function (g) { var d = g.draw; g.draw = function () { d.call(g); return (function (a, b, c) { return k11(a, b, c); })(g); }; })(o[6]));
T(() => (function (g) { var d = g.draw; g.draw = function () { d.call(g); return (function (a, b, c) { return k12(a, b, c); })(g); }; })(o[6]));
T(() => o[7].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k13(a, b, c); }))));
T(() => techniques(o[7])[0] && techniques(o[7])[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
T(() => keyListener(o[8], function (a, b, c) { return k15(a, b, c); }));
T(() => o[9].setAutoRemoveOnFinish(true));
T(() => o[10].scheduleOnce(function (a, b, c) { return k16(a, b, c); }, 0.02));
T(() => o[11].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k17(a, b, c); }))));
T(() => o[11].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k18(a, b, c); }))));
T(() => jsb.Sprite3D.createAsync('tri.obj', 'red.png', function (a, b, c) { return k19(a, b, c); }, o[11], 1));
T(() => o[12].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k21(a, b, c); }))));
T(() => o[12].runAction(vx.TargetedAction.create(o[4], vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k22(a, b, c); })))));
T(() => o[12].setOnEnterCallback(function (a, b, c) { return k23(a, b, c); }));
T(() => techniques(o[13])[0] && techniques(o[13])[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k24(a, b, c); }))));
T(() => o[13].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k25(a, b, c); }))));
T(() => o[1].removeFromParent());
T(() => o[7].removeAllListener());
__fz.type('\b');
T(() => o[2].getMeshCount());
__fz.key(6);
T(() => o[9].setUserObject(null));
T(() => techniques(o[7])[0] && techniques(o[7])[0].forceUpdate(0.2));
__fz.closeKeyboard();
T(() => o[1].setDepth(3));
T(() => jsb.Sprite3DCache.getInstance().removeAllSprite3DData());
T(() => o[2].setForce2DQueue(true));
T(() => o[4].setPosition(30, 30));
T(() => o[1].setCameraFlag(1));
T(() => o[11].setForce2DQueue(true));
T(() => jsb.Sprite3DCache.getInstance().removeAllSprite3DData());
__fz.closeKeyboard();
__fz.key(124);
T(() => glMess(13));
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[8]));
// convert
T(() => glMess(0)); T(() => glMess(4)); T(() => glMess(2));
K(T(() => (() => { var a0 = 'arm'; var a1 = 'green.png'; return vx.TMXMapInfo.createWithXML(a0, a1); })()) || T(() => (() => { var a0 = 'a'; return vx.TMXMapInfo.create(a0); })()) || T(() => (() => { return new vx.TMXMapInfo(); })()));
T(() => { var r = pick('vx.TMXMapInfo', 7); var a0 = [pick('vx.TMXTilesetInfo', 3), pick('vx.TMXTilesetInfo', 4)]; return K(r.setTilesets(a0)); });
__fz.tick(1);
K(T(() => (() => { return vx.Director.getInstance(); })()) || T(() => (() => { return new vx.Director(); })()));
T(() => { var r = pick('vx.Director', 0); var a0 = hostile(3, 16, null, 2); var a1 = [0, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 100, 2, 0.5, 1]; var a2 = hostile(1, {width: -1, height: 4}, () => r, 1); return K(r.loadMatrix(a0, a1, a2)); });
T(() => { var a0 = GLC.TRIANGLES; var a1 = 6; var a2 = GLC.UNSIGNED_SHORT; var a3 = hostile(3, new Int32Array(4), null, 0); return K(gl.drawElements(a0, a1, a2, a3)); });
T(() => { var a0 = hostile(3, 8, null, 2); var a1 = false; var a2 = hostile(0, [0.5, 0.5, 0.5, 1], null, 2); var a3 = pick('', 0); return K(gl.uniformMatrix4fv(a0, a1, a2, a3)); });
__fz.tick(1);
// edges
T(() => edgeChain(() => K(T(() => (() => { var a0 = 16; var a1 = 2; return vx.RenderTexture.create(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = 8; var a2 = 2; return vx.RenderTexture.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 16; var a1 = 8; var a2 = 12; var a3 = 100; return vx.RenderTexture.create(a0, a1, a2, a3); })())), 'setSprite', 8, 2));
__fz.tick(3);
T(() => edgeChain(() => K(T(() => (() => { var a0 = 'hero_armature.json'; var a1 = 'Arial'; var a2 = 'arm'; return vx.ControlPotentiometer.create(a0, a1, a2); })()) || T(() => (() => { return new vx.ControlPotentiometer(); })())), 'setThumbSprite', 4, 2));
__fz.tick(1);
T(() => edgeChain(() => K(T(() => (() => { return vxui.ListView.createInstance(); })()) || T(() => (() => { return vxui.ListView.create(); })()) || T(() => (() => { return new vxui.ListView(); })())), 'getIndex', 4, 2));
__fz.tick(2);
T(() => edgeChain(() => K(T(() => (() => { var a0 = 'arm'; return vxs.Armature.create(a0); })()) || T(() => (() => { return vxs.Armature.create(); })()) || T(() => (() => { return new vxs.Armature(); })())), 'setBatchNode', 10, 1));
__fz.tick(3);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 0; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 0.25; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 2); return vx.TransitionRotoZoom.create(a0, a1); })()) || T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 0); return vx.TransitionMoveInT.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 3, height: 3}; return vx.Scene.createWithSize(a0); })()))); var a2 = 1; return vx.TransitionSceneOriented.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 3; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 1); return vx.TransitionProgress.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = 8; return vx.TransitionMoveInB.create(a0, a1); })()) || T(() => (() => { var a0 = -1; var a1 = pick('vx.Scene', 4); return vx.TransitionFadeBL.create(a0, a1); })()))); return vx.TransitionFadeDown.create(a0, a1); })()) || T(() => (() => { var a0 = -1; var a1 = (pick('vx.Scene', 4) || K(T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 0); return vx.TransitionFlipX.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 5); return vx.TransitionProgress.create(a0, a1); })()) || T(() => (() => { var a0 = 1 / 60; var a1 = pick('vx.Scene', 5); return vx.TransitionSplitRows.create(a0, a1); })()))); var a2 = 0.25; return vx.TransitionFlipY.create(a0, a1, a2); })()))); var a2 = {r: 3, g: 4, b: 4}; return vx.TransitionFade.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TransitionFade(); })()) || T(() => (() => { var a0 = 16; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 0.5; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 16; var a1 = 'mesh.geom'; return vx.TransitionFlipX.create(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 3); return vx.TransitionProgress.create(a0, a1); })()) || T(() => (() => { var a0 = -1; var a1 = pick('vx.Scene', 0); var a2 = {x: 0, y: 1, z: 0}; return vx.TransitionFlipX.create(a0, a1, a2); })()))); return vx.TransitionProgressOutIn.create(a0, a1); })()) || T(() => (() => { var a0 = 'VXAnimate3DDisplayedNotification'; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = {width: 4, height: 0}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { var a0 = 8; var a1 = pick('vx.Scene', 6); return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 2); var a2 = 4; return vx.TransitionZoomFlipY.create(a0, a1, a2); })()))); return vx.TransitionFade.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = {x: 9, y: 3}; return vx.TransitionFlipAngular.create(a0, a1); })()))); return vx.TransitionFade.create(a0, a1); })())), 4000, 'addChild', 1, 1, 2));
// reentry
var d0 = delegate(8, null);
var r0 = K(T(() => (() => { return vxui.ScrollView.create(); })()) || T(() => (() => { return vxui.ScrollView.createInstance(); })()) || T(() => (() => { return new vxui.ScrollView(); })()));
REC = r0;
T(() => r0.addEventListener(d0, -1));
T(() => S.addChild(r0));
driveAll(r0, 432242411);
__fz.tick(2);
driveAll(r0, 432242411);
var d1 = delegate(1, CBF([2], 6));
var r1 = K(T(() => (() => { return vxui.TextBMFont.createInstance(); })()) || T(() => (() => { var a0 = 'red.png'; return vxui.Button.create(a0); })()) || T(() => (() => { var a0 = 'green.png'; return vxui.ImageView.create(a0); })()));
REC = r1;
T(() => r1.addVXSEventListener(d1));
T(() => S.addChild(r1));
driveAll(r1, 38246914);
__fz.tick(2);
__fz.done();
