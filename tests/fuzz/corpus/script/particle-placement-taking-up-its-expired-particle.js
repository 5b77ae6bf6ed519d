// A script particle system whose expiring particles place particles into their own full pool:
// the placement took up the expired particle itself and started its chain anew, and a forced
// update of the technique never ended.
// vexel-script-fuzz seed 1302003265
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => hold(o[0]));
  T(() => o[7].setString(''));
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[4].setSprite(vx.Sprite.create('green.png')));
  T(() => o[0].setUserObject(null));
  T(() => o[3].initWithFade(0.1, 1, 4, {r: 255, g: 0, b: 0}, 'green.png'));
  T(() => o[0].reset());
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[2].removeFromParent());
  T(() => o[2].setCameraFlag(4));
  o[2] = null;
  T(() => o[2].setCameraFlag(1));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[5].removeFromParentAndCleanup(true));
  T(() => o[2].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[7].getLetter(0) && o[7].getLetter(0).release());
  __fz.gc();
  T(() => o[3].tintWithColor({r: 0, g: 255, b: 0}));
  T(() => o[3].setPosition(20, 12));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[4].addChild(o[5]));
  T(() => o[6].startParticleSystem());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[5].reset());
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[5].reset());
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[7].getLetter(0) && o[7].getLetter(0).removeFromParent());
  T(() => o[6].setMaterialName('fire_flame'));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => S.addChild(o[1]));
  T(() => o[6].initWithFilePath('scripts/missing.pu'));
  o[7] = null;
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  o[3] = null;
  T(() => { a.removeFromParent(); });
  T(() => o[7].removeAllChildrenWithCleanup(true));
  T(() => o[2].setCameraFlag(1));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => techniques(o[6])[0] && techniques(o[6])[0].forceUpdate(0.2));
  T(() => o[7].getLetter(0) && o[7].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k14(a, b, c); }))));
  T(() => o[3].setTexture(null));
  T(() => o[7].removeAllChildrenWithCleanup(true));
  return true;
}
function k14(a, b, c) {
  if ((n[14] = (n[14] || 0) + 1) > 3) return true;
  T(() => o[7].setString(''));
  T(() => o[6].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k15(a, b, c); }))));
  return true;
}
function k15(a, b, c) {
  if ((n[15] = (n[15] || 0) + 1) > 3) return true;
  T(() => techniques(o[6])[0] && techniques(o[6])[0].copyAttributesTo(o[6]));
  T(() => o[6].init());
  return true;
}
o[0] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => o[0].addChild(o[0]));
o[1] = T(() => vx.SpriteBatchNode.create('red.png', 1));
T(() => S.addChild(o[1]));
o[2] = T(() => vx.Camera.createPerspective(60, 1, 1, 100));
T(() => S.addChild(o[2]));
T(() => o[2].setCameraFlag(2));
o[3] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => o[0].addChild(o[3]));
T(() => o[3].setPosition(20, 12));
o[4] = T(() => new vx.ProgressTimer(vx.Sprite.create('green.png')));
T(() => S.addChild(o[4]));
o[5] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => o[4].addChild(o[5]));
o[6] = T(() => jsb.PUParticleSystem3D.create('scripts/swarm.pu'));
T(() => o[5].addChild(o[6]));
T(() => __fz.tick(3));
o[7] = T(() => vx.Label.createWithSystemFont('hi', 'Arial', 12));
T(() => S.addChild(o[7]));
T(() => o[0].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k0(a, b, c); }))));
T(() => o[0].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k1(a, b, c); }))));
T(() => o[0].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k2(a, b, c); }))));
T(() => o[1].addChild(vx.Sprite.create('green.png')));
T(() => o[2].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
T(() => o[2].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => o[3].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.ProgressTo.create(0.05, 100), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => techniques(o[6])[0] && techniques(o[6])[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); }))));
T(() => touchListener(o[7], function (a, b, c) { return k11(a, b, c); }));
T(() => o[7].getLetter(0) && o[7].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); }))));
T(() => touchListener(o[7], function (a, b, c) { return k13(a, b, c); }));
T(() => __fz.tick(3));
T(() => o[3].removeFromParent());
__fz.tick(2);
T(() => o[2].removeFromParentAndCleanup(true));
__fz.tick(4);
T(() => o[2].removeFromParentAndCleanup(true));
__fz.tick(3);
__fz.tick(3);
__fz.type('\b');
T(() => __fz.tick(2));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.tick(2);
T(() => techniques(o[6])[0] && techniques(o[6])[0].forceUpdate(0.2));
T(() => o[2].removeFromParent());
__fz.tick(4);
T(() => o[7].getLetter(1));
T(() => o[7].getLetter(1));
T(() => o[6].clone() && S.addChild(o[6].clone()));
__fz.tick(3);
__fz.gc();
T(() => o[3].tintWithColor({r: 0, g: 255, b: 0}));
__fz.tick(1);
__fz.tick(1);
__fz.done();
