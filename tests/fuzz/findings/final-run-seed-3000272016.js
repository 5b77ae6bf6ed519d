// vexel-script-fuzz seed 3000272016 (edges, deep)
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  __fz.gc();
  T(() => hold(o[0]));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  T(() => { a.removeFromParent(); });
  T(() => o[1].retain());
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(8));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  T(() => o[1].getState());
  T(() => o[8].removeTimeline(o[8].getTimelines()[0]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[0].onclose = function (a, b, c) { return k4(a, b, c); });
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  o[7] = null;
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  T(() => o[6].setNode(null));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => letGo(o[2]));
  T(() => letGo(o[7]));
  T(() => o[8].gotoFrameAndPlay(0, true));
  T(() => o[8].removeTimeline(o[8].getTimelines()[0]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(8));
  T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[1], function (a, b, c) { return k8(a, b, c); }), 2));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[3].setEnabled(false));
  T(() => o[4].setNode(null));
  T(() => vx.Director.getInstance().getEventDispatcher().removeListeners(8));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  o[1] = null;
  T(() => hold(o[1]));
  T(() => letGo(o[8]));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[2].release());
  T(() => W().removeAllPhysics3DObjects());
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => W().stepSimulate(1 / 60));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[6].release());
  o[2] = null;
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[5].setPosition(32, 32));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[1], function (a, b, c) { return k15(a, b, c); }), 2));
  T(() => o[6].stepToFrame(6));
  T(() => o[5].init());
  o[1] = null;
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => hold(o[3]));
  T(() => hold(o[1]));
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[0].readyState);
  T(() => o[8].release());
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => hold(o[7]));
  T(() => o[7].release());
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => letGo(o[7]));
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  __fz.gc();
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => letGo(o[8]));
  T(() => o[1].release());
  return true;
}
o[0] = T(() => socket(function (a, b, c) { return k0(a, b, c); }));
o[1] = T(() => hotUpdate(function (a, b, c) { return k1(a, b, c); }));
T(() => o[1].update());
o[2] = T(() => body3d(1, 0, 3));
T(() => W().stepSimulate(1 / 60));
o[3] = T(() => jsb.Physics3DHingeConstraint.create(o[2], o[2], {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0}, {x: 0, y: 0, z: 1}, {x: 0, y: 0, z: 1}));
T(() => W().addPhysics3DConstraint(o[3]));
T(() => W().stepSimulate(1 / 60));
o[4] = T(() => keyframe('VisibleFrame', false));
o[5] = T(() => new vx.Node());
T(() => o[5].addChild(o[5]));
T(() => o[5].setPosition(32, 32));
o[6] = T(() => timeline(o[5], false));
T(() => o[6].addFrame(o[4]));
o[7] = T(() => body3d(1, 0, 3));
T(() => W().addPhysics3DObject(o[7]));
o[8] = T(() => actionTimeline(true));
T(() => o[8].gotoFrameAndPlay(0, true));
T(() => o[0].onclose = function (a, b, c) { return k2(a, b, c); });
T(() => o[0].onerror = function (a, b, c) { return k3(a, b, c); });
T(() => o[0].onerror = function (a, b, c) { return k5(a, b, c); });
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[1], function (a, b, c) { return k6(a, b, c); }), 2));
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[1], function (a, b, c) { return k7(a, b, c); }), 2));
T(() => vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(vx.EventListenerAssetsManager.create(o[1], function (a, b, c) { return k9(a, b, c); }), 2));
T(() => o[2].setCollisionCallback(function (a, b, c) { return k10(a, b, c); }, {}));
T(() => o[2].setCollisionCallback(function (a, b, c) { return k11(a, b, c); }, {}));
T(() => o[2].setCollisionCallback(function (a, b, c) { return k12(a, b, c); }, null));
T(() => vx.Director.getInstance().getTextureCache().addImageAsync('green.png', function (a, b, c) { return k13(a, b, c); }));
T(() => o[5].setOnEnterCallback(function (a, b, c) { return k14(a, b, c); }));
T(() => o[5].runAction(vx.Speed.create(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k16(a, b, c); })), 2)));
T(() => o[7].setCollisionCallback(function (a, b, c) { return k17(a, b, c); }, null));
T(() => o[8].setLastFrameCallFunc(function (a, b, c) { return k18(a, b, c); }));
T(() => o[8].addFrameEndCallFunc(2, 'end', function (a, b, c) { return k19(a, b, c); }));
T(() => o[8].setFrameEventCallFunc(function (a, b, c) { return k20(a, b, c); }));
__fz.tick(1);
T(() => o[1].getState());
T(() => o[4].clone());
__fz.tick(4);
__fz.tick(2);
T(() => o[4].getTimeline() && o[4].getTimeline().getActionTimeline());
__fz.tick(2);
T(() => o[2].setActive(false));
__fz.tick(4);
T(() => W().removeAllPhysics3DObjects());
T(() => W().removePhysics3DObject(o[7]));
T(() => o[5].setUserObject(null));
T(() => o[5].setPosition(32, 32));
T(() => o[8].setCurrentFrame(7));
T(() => o[2].applyImpulse({x: 0, y: 1e30, z: 0}, {x: 0, y: 0, z: 0}));
T(() => o[0].onclose = null);
__fz.tick(4);
__fz.type('\n');
T(() => steps3d(10));
T(() => W().removeAllPhysics3DConstraints());
T(() => o[4].clone());
__fz.type('z');
__fz.tick(4);
T(() => o[6].stepToFrame(6));
// edges
T(() => edge(K(T(() => (() => { var a0 = 'other'; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()) || T(() => (() => { return new vxs.Bone(); })())), 'removeChildBone', () => K(T(() => (() => { var a0 = 'other'; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()) || T(() => (() => { return new vxs.Bone(); })())), 0));
__fz.tick(2);
T(() => edgeChain(() => K(T(() => (() => { var a0 = (pick('vx.Sprite', 7) || K(T(() => (() => { return vx.Sprite.create(); })()) || T(() => (() => { return new vx.Sprite(); })()))); var a1 = (pick('vx.Sprite', 5) || K(T(() => (() => { var a0 = (pick('vx.SpriteFrame', 3) || K(T(() => (() => { var a0 = 'cape.png'; var a1 = {x: 3, y: 16, width: 3, height: 0.5}; return vx.SpriteFrame.create(a0, a1); })()) || T(() => (() => { return new vx.SpriteFrame(); })()) || T(() => (() => { var a0 = pick('vx.Texture2D', 4); var a1 = {x: 4, y: 4, width: 16, height: 4}; var a2 = false; var a3 = {x: 4, y: 0.5}; var a4 = {width: 100, height: 0.25}; return vx.SpriteFrame.createWithTexture(a0, a1, a2, a3, a4); })()))); return vx.PhysicsSprite.createWithSpriteFrame(a0); })()) || T(() => (() => { var a0 = 'beep.wav'; return vx.PhysicsSprite.createWithSpriteFrameName(a0); })()) || T(() => (() => { return vx.Sprite.create(); })()))); return vx.ControlStepper.create(a0, a1); })()) || T(() => (() => { return new vx.ControlStepper(); })())), 'setPlusSprite', 12, 2));
__fz.tick(1);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = pick('', 5); return vx.PhysicsDebugNode._create(a0); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 'a'; return vxui.Button.create(a0, a1); })()) || T(() => (() => { return new vxui.RichText(); })())), 20000, 'addChild', 0, 0, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 1 / 60; return vx.ParticleFlower.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = {a: 1 / 60, b: 'hero.json'}; return vx.ParticleSystem.create(a0); })()) || T(() => (() => { var a0 = 10000000; return vx.ParticleSun.createWithTotalParticles(a0); })())), 16383, 'addChild', 1, 0, 0));
__fz.done();
