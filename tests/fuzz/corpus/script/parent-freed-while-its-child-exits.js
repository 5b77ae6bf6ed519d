// A node removed by script while the exit of the child it is removing lets go of that node itself.
// vexel-script-fuzz seed 20000978
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => letGo(o[0]));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[2].cleanup());
  __fz.gc();
  T(() => o[2].setTexture(null));
  T(() => o[2].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k2(a, b, c); }))));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => hold(o[9]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => hold(o[4]));
  T(() => o[7].initWithFile('green.png'));
  T(() => o[2].removeFromParent());
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[7].setTexture(null));
  T(() => o[8].setTotalParticles(0));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[7].initWithFile('green.png'));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  o[8] = null;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[5]));
  T(() => hold(o[6]));
  __fz.gc();
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => { a.removeFromParent(); });
  T(() => o[5].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[2]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => touchListener(o[5], function (a, b, c) { return k9(a, b, c); }));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  o[8] = null;
  T(() => S.addChild(o[5]));
  T(() => o[5].stopAllActions());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[4].initWithFile('green.png'));
  T(() => letGo(o[6]));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[4].setTexture(null));
  __fz.gc();
  T(() => S.addChild(o[6]));
  T(() => o[7].release());
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[6].setOnEnterCallback(function (a, b, c) { return k13(a, b, c); }));
  T(() => o[2].setPosition(30, 30));
  T(() => o[4].addChild(o[6]));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[2].setPosition(30, 30));
  T(() => letGo(o[6]));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => hold(o[6]));
  T(() => { a.removeFromParent(); });
  T(() => o[8].setTotalParticles(0));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  o[7] = null;
  __fz.gc();
  T(() => o[7].release());
  return true;
}
function k16(a, b, c) {
  if ((n[16] = (n[16] || 0) + 1) > 3) return true;
  T(() => o[9].stopAllActions());
  T(() => o[3].scheduleOnce(function (a, b, c) { return k17(a, b, c); }, 0.02));
  __fz.gc();
  return true;
}
function k17(a, b, c) {
  if ((n[17] = (n[17] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[1].setTotalParticles(0));
  T(() => letGo(o[3]));
  T(() => o[8].setAutoRemoveOnFinish(true));
  return true;
}
function k18(a, b, c) {
  if ((n[18] = (n[18] || 0) + 1) > 3) return true;
  T(() => o[1].removeAllChildren());
  T(() => o[7].removeFromParentAndCleanup(true));
  T(() => o[10].release());
  __fz.gc();
  return true;
}
o[0] = T(() => vx.Node.create());
T(() => S.addChild(o[0], 3));
o[1] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[1]));
o[2] = T(() => vx.Sprite.create('red.png'));
T(() => S.addChild(o[2]));
o[3] = T(() => vx.Layer.create());
T(() => o[0].addChild(o[3]));
o[4] = T(() => vx.Sprite.create('red.png'));
T(() => o[1].addChild(o[4]));
T(() => o[4].setPosition(30, 30));
o[5] = T(() => new vx.Sprite('green.png'));
o[6] = T(() => vx.Node.create());
T(() => o[2].addChild(o[6]));
T(() => o[6].addChild(o[5]));
o[7] = T(() => vx.Sprite.create('red.png'));
T(() => o[4].addChild(o[7]));
o[8] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[2].addChild(o[8]));
o[9] = T(() => vx.Node.create());
T(() => S.addChild(o[9], 3));
o[10] = T(() => new vx.Node());
T(() => o[7].addChild(o[10]));
T(() => o[10].setPosition(32, 32));
T(() => o[0].setOnExitCallback(function (a, b, c) { return k0(a, b, c); }));
T(() => o[1].setAutoRemoveOnFinish(true));
T(() => touchListener(o[2], function (a, b, c) { return k1(a, b, c); }));
T(() => o[3].setOnEnterCallback(function (a, b, c) { return k3(a, b, c); }));
T(() => touchListener(o[4], function (a, b, c) { return k4(a, b, c); }));
T(() => touchListener(o[4], function (a, b, c) { return k5(a, b, c); }));
T(() => o[5].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => touchListener(o[5], function (a, b, c) { return k7(a, b, c); }));
T(() => keyListener(o[6], function (a, b, c) { return k10(a, b, c); }));
T(() => o[6].setOnExitCallback(function (a, b, c) { return k11(a, b, c); }));
T(() => o[6].schedule(function (a, b, c) { return k12(a, b, c); }, 0));
T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k15(a, b, c); }))));
T(() => o[8].setAutoRemoveOnFinish(true));
T(() => o[8].setAutoRemoveOnFinish(true));
T(() => keyListener(o[9], function (a, b, c) { return k16(a, b, c); }));
T(() => o[10].setOnExitCallback(function (a, b, c) { return k18(a, b, c); }));
__fz.tick(2);
T(() => o[9].setPosition(32, 32));
T(() => o[4].setPosition(30, 30));
__fz.key(124);
T(() => o[8].setTotalParticles(0));
T(() => o[8].resetSystem());
__fz.tick(2);
T(() => o[3].setPosition(32, 32));
T(() => o[1].setTotalParticles(0));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.gc();
T(() => o[5].setTexture(null));
T(() => o[9].cleanup());
__fz.tick(2);
T(() => o[5].setPosition(30, 30));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[5].setPosition(30, 30));
T(() => o[0].setPosition(32, 32));
T(() => o[3].setUserObject(vx.Node.create()));
__fz.tick(4);
T(() => o[8].resetSystem());
T(() => o[10].setPosition(32, 32));
__fz.done();
