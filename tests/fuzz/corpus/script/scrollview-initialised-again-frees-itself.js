// A UI scroll view initialised again from script, whose new size lets go of its last holder.
// vexel-script-fuzz seed 400541
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].setString(''));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[1].release());
  T(() => S.addChild(o[6]));
  T(() => o[0].setString(''));
  T(() => o[6].initWithFile('green.png'));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[0].setString(''));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[7].release());
  T(() => hold(o[1]));
  T(() => { a.removeFromParent(); });
  T(() => place(o[5]));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => touchListener(o[7], function (a, b, c) { return k5(a, b, c); }));
  T(() => letGo(o[8]));
  T(() => o[2].stopSystem());
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[10].stopSystem());
  T(() => hold(o[7]));
  o[7] = null;
  T(() => o[9].addTouchEventListener(null));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => letGo(o[1]));
  T(() => o[1].setPosition(32, 32));
  __fz.gc();
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  o[7] = null;
  T(() => o[6].initWithFile('green.png'));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[3].initWithFile('green.png'));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  __fz.gc();
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[5].removeComponent('JSB_Callbacks'));
  T(() => o[5].removeAllComponents());
  T(() => o[9].release());
  T(() => o[4].removeAllComponents());
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[0].attachWithIME());
  o[5] = null;
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[6].setPosition(30, 30));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[6].setPosition(30, 30));
  T(() => o[6].setTexture(null));
  o[4] = null;
  T(() => o[6].initWithFile('green.png'));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  __fz.gc();
  __fz.gc();
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  o[1] = null;
  T(() => hold(o[7]));
  T(() => o[7].release());
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => letGo(o[7]));
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => hold(o[8]));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[10].setTotalParticles(0));
  T(() => o[8].scheduleOnce(function (a, b, c) { return k19(a, b, c); }, 0.02));
  T(() => o[8].setUserObject(null));
  return true;
}
function k19(a, b, c) {
  if ((n[19] = (n[19] || 0) + 1) > 3) return true;
  T(() => o[11].release());
  T(() => hold(o[7]));
  T(() => o[11].setTotalParticles(0));
  T(() => o[4].setTotalParticles(0));
  return true;
}
function k20(a, b, c) {
  if ((n[20] = (n[20] || 0) + 1) > 3) return true;
  T(() => o[7].removeAllChildren());
  T(() => place(o[9]));
  __fz.gc();
  return true;
}
o[0] = T(() => vxui.TextField.create('name', 'Arial', 12));
T(() => S.addChild(o[0]));
o[1] = T(() => new vx.Node());
T(() => o[1].addChild(o[1]));
T(() => o[1].setPosition(32, 32));
o[2] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[2].addChild(o[2]));
T(() => o[2].resetSystem());
o[3] = T(() => vx.Sprite.create('red.png'));
T(() => S.addChild(o[3]));
o[4] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[4]));
T(() => o[4].resetSystem());
o[5] = T(() => vxui.ScrollView.create());
T(() => S.addChild(o[5]));
o[6] = T(() => vx.Sprite.create('red.png'));
T(() => S.addChild(o[6]));
o[7] = T(() => new vx.Node());
T(() => S.addChild(o[7]));
T(() => o[7].setPosition(32, 32));
o[8] = T(() => vx.Node.create());
T(() => S.addChild(o[8], 3));
T(() => o[8].setPosition(32, 32));
o[9] = T(() => vxui.ScrollView.create());
T(() => o[9].addChild(o[9]));
o[10] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[10]));
o[11] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[11]));
T(() => o[0].addEventListener(function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].addEventListener(function (a, b, c) { return k1(a, b, c); }, {}));
T(() => o[0].addEventListener(function (a, b, c) { return k2(a, b, c); }, {}));
T(() => o[1].schedule(function (a, b, c) { return k3(a, b, c); }, 0));
T(() => touchListener(o[1], function (a, b, c) { return k4(a, b, c); }));
T(() => o[1].setOnEnterCallback(function (a, b, c) { return k6(a, b, c); }));
T(() => o[2].setAutoRemoveOnFinish(true));
T(() => touchListener(o[3], function (a, b, c) { return k7(a, b, c); }));
T(() => touchListener(o[3], function (a, b, c) { return k8(a, b, c); }));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[5].addEventListener(function (a, b, c) { return k9(a, b, c); }));
T(() => o[5].addEventListener(function (a, b, c) { return k10(a, b, c); }, {}));
T(() => o[5].addEventListener(function (a, b, c) { return k11(a, b, c); }, {}));
T(() => touchListener(o[6], function (a, b, c) { return k12(a, b, c); }));
T(() => touchListener(o[6], function (a, b, c) { return k13(a, b, c); }));
T(() => o[7].scheduleOnce(function (a, b, c) { return k14(a, b, c); }, 0.02));
T(() => o[7].scheduleOnce(function (a, b, c) { return k15(a, b, c); }, 0.02));
T(() => o[7].setOnExitCallback(function (a, b, c) { return k16(a, b, c); }));
T(() => o[8].scheduleOnce(function (a, b, c) { return k17(a, b, c); }, 0.02));
T(() => keyListener(o[8], function (a, b, c) { return k18(a, b, c); }));
T(() => callbacksComponent(o[9]));
T(() => o[9].addTouchEventListener(function (a, b, c) { return k20(a, b, c); }));
T(() => o[10].setAutoRemoveOnFinish(true));
T(() => o[10].setAutoRemoveOnFinish(true));
T(() => o[11].setAutoRemoveOnFinish(true));
T(() => o[3].setPosition(30, 30));
T(() => S.addChild(o[3]));
__fz.tick(2);
__fz.tick(2);
__fz.tick(4);
T(() => o[4].stopSystem());
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.gc();
T(() => o[6].setPosition(30, 30));
__fz.tick(4);
__fz.tick(1);
__fz.tick(2);
__fz.tick(3);
T(() => o[7].setPosition(32, 32));
T(() => o[11].stopSystem());
T(() => o[10].stopSystem());
__fz.tick(4);
__fz.tick(3);
__fz.tick(2);
T(() => o[4].resetSystem());
T(() => o[11].stopSystem());
T(() => o[2].resetSystem());
__fz.tick(1);
__fz.tick(2);
T(() => o[4].stopSystem());
T(() => tap(o[5]));
__fz.tick(2);
__fz.tick(4);
T(() => o[10].resetSystem());
__fz.tick(2);
T(() => o[7].removeFromParentAndCleanup(true));
T(() => tap(o[9]));
T(() => o[5].init());
__fz.tick(1);
T(() => o[3].setTexture(null));
T(() => o[6].setPosition(30, 30));
__fz.type('z');
__fz.gc();
T(() => o[4].stopSystem());
T(() => place(o[9]));
__fz.done();
