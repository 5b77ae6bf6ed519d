// vexel-script-fuzz seed 3000271910 (api, deep, peer)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => o[4].removeComponent('JSB_Callbacks'));
  T(() => { a.removeFromParent(); });
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => hold(o[2]));
  __fz.gc();
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => o[2].addFrameEndCallFunc(2, 'end', function (a, b, c) { return k3(a, b, c); }));
  T(() => o[2].addFrameEndCallFunc(2, 'end', function (a, b, c) { return k4(a, b, c); }));
  T(() => { a.removeFromParent(); });
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[0].stopSystem());
  o[1] = null;
  T(() => o[2].removeTimeline(o[2].getTimelines()[0]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => hold(o[2]));
  T(() => o[0].removeFromParent());
  T(() => o[2].release());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[4].setTouchEnabled(false));
  T(() => { a.removeFromParent(); });
  T(() => letGo(o[1]));
  T(() => o[4].addClickEventListener(function (a, b, c) { return k6(a, b, c); }));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[4]));
  T(() => o[2].clearFrameEndCallFuncs());
  return true;
}
o[0] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[0].addChild(o[0]));
T(() => o[0].resetSystem());
o[1] = T(() => timeline(o[0], true));
o[2] = T(() => actionTimeline(true));
T(() => o[0].runAction(o[2]));
T(() => o[2].gotoFrameAndPlay(0, true));
T(() => o[2].addTimeline(o[1]));
o[3] = T(() => vxui.RichText.create());
T(() => S.addChild(o[3]));
T(() => o[3].pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10)));
o[4] = T(() => vxui.ScrollView.create());
T(() => S.addChild(o[4]));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[2].setFrameEventCallFunc(function (a, b, c) { return k0(a, b, c); }));
T(() => o[2].setLastFrameCallFunc(function (a, b, c) { return k1(a, b, c); }));
T(() => o[2].setLastFrameCallFunc(function (a, b, c) { return k2(a, b, c); }));
T(() => o[3].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[0])));
T(() => o[3].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[0])));
T(() => o[3].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[3])));
T(() => o[4].addTouchEventListener(function (a, b, c) { return k5(a, b, c); }, {}));
T(() => callbacksComponent(o[4]));
T(() => callbacksComponent(o[4]));
T(() => tap(o[4]));
T(() => o[1].getActionTimeline());
T(() => o[2].setCurrentFrame(7));
T(() => S.addChild(o[3]));
T(() => o[0].stopSystem());
__fz.tick(1);
__fz.tick(1);
T(() => o[1].getNode());
__fz.tick(1);
__fz.tick(2);
T(() => o[3].formatText());
T(() => o[2].removeTimeline(o[2].getTimelines()[0]));
T(() => o[1].getNode());
T(() => o[2].step(0.2));
T(() => o[4].removeComponent('JSB_Callbacks'));
T(() => o[2].clearFrameEventCallFunc());
T(() => o[0].resetSystem());
T(() => o[0].removeFromParent());
__fz.type('\n');
__fz.key(124);
__fz.tick(1);
__fz.tick(1);
T(() => o[1].getActionTimeline());
// api
K(T(() => (() => { return new cp.Space(); })()));
T(() => S.addChild(K(T(() => (() => { var a0 = 'constructor'; var a1 = 'hero.json'; return vx.TMXTiledMap.createWithXML(a0, a1); })()) || T(() => (() => { var a0 = 'a'; return vx.TMXTiledMap.create(a0); })()) || T(() => (() => { return new vx.TMXTiledMap(); })()))));
K(T(() => (() => { var a0 = (pick('vx.ActionInterval', 6) || K(T(() => (() => { var a0 = new Uint16Array(6); var a1 = {heightMap: 'height17.png', alphaMap: '', chunkSize: {width: 1 / 60, height: -1}, mapHeight: -1, mapScale: 16}; return vx.CatmullRomBy.create(a0, a1); })()) || T(() => (() => { var a0 = (pick('vx.ActionInterval', 7) || K(T(() => (() => { var a0 = 'cape.png'; return vx.FadeIn.create(a0); })()) || T(() => (() => { var a0 = 1; var a1 = {x: 100, y: 100}; var a2 = -1; var a3 = 1 / 60; return vx.JumpTo.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 0.25; var a1 = {width: 40, height: 40}; var a2 = 8; return vx.ScaleBy.create(a0, a1, a2); })()))); return vx.EaseBackOut.create(a0); })()) || T(() => (() => { var a0 = 0.5; return vx.FlipY3D.create(a0); })()))); return vx.EaseQuarticActionInOut.create(a0); })()) || T(() => (() => { return new vx.EaseQuarticActionInOut(); })()));
T(() => { var r = pick('cp.Space', 4); return K(r.getSleepTimeThreshold()); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 4); return K(r.getInnerAction()); });
T(() => { var r = pick('cp.Space', 4); var a0 = hostile(0, 100, null, 1); return K(r.setCollisionPersistence(a0)); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 3); var a0 = {mass: 100, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2147483649, 0, 1]}; return K(r._speed(a0)); });
T(() => { var a0 = hostile(3, pick('vx.ActionInterval', 2), null, 0); return K(vx.EaseQuarticActionInOut.create(a0)); });
T(() => { var r = pick('vx.TMXTiledMap', 2); return K(r.scheduleUpdate()); });
T(() => { var r = pick('cp.Space', 4); var a0 = {r: 2, g: 2, b: 1 / 60, a: 0}; return K(r.addShape(a0)); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 0); return K(r.getAmplitudeRate()); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 6); var a0 = pick('vx.Node', 2); return K(r.setOriginalTarget(a0)); });
T(() => { var r = pick('cp.Space', 0); return K(r.getEnableContactGraph()); });
T(() => { var a0 = 'scripts/storm.pu'; var a1 = 'scripts/swarm.pu'; return K(vx.TMXTiledMap.createWithXML(a0, a1)); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 5); return K(r.release()); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 1); var a0 = {width: 0, height: 16}; return K(r._speed(a0)); });
T(() => { var r = pick('vx.TMXTiledMap', 2); var a0 = {x: 3, y: 100}; return K(r.setNormalizedPosition(a0)); });
T(() => { var r = pick('vx.TMXTiledMap', 7); return K(r.getCameraMask()); });
T(() => { var r = pick('cp.Space', 6); var a0 = 2147483647; return K(r.setCollisionSlop(a0)); });
T(() => { var r = pick('vx.EaseQuarticActionInOut', 4); var a0 = hostile(2, pick('vx.Node', 7), () => r, 0); return K(r.setTarget(a0)); });
__fz.tick(2);
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { return vxui.RichText.create(); })()) || T(() => (() => { return new vxui.RichText(); })())), 4000, 'addChild', 0, 1, 2));
// peer
var c0 = T(() => netWs('flood', [], CBF([0, 1], 5)));
pump(300);
pump(800);
__fz.done();
