// A sprite batch initialised again with room for one quad while sprites are in it, then reordered at the next visit.
// vexel-script-fuzz seed 971000094
var S = new vx.Scene();
T(() => S.setNavMesh(jsb.NavMesh.create('mesh.bin', 'mesh.geom')));
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[4]));
  o[0] = null;
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => o[1].setEnabled(false));
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[8].initWithFade(0.1, 1, 4, {r: 255, g: 0, b: 0}, 'green.png'));
  o[7] = null;
  T(() => o[2].runAction(vx.RemoveSelf.create()));
  T(() => o[4].setTotalParticles(0));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => { a.removeFromParent(); });
  T(() => o[3].setReverseDirection(true));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[5].removeAllChildrenWithCleanup(true));
  T(() => o[5].removeChildAtIndex(0, true));
  T(() => o[5].initWithFile('red.png', 1));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  __fz.gc();
  o[6] = null;
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[6].disableEffect());
  T(() => o[6].getLetter(0) && o[6].getLetter(0).release());
  T(() => o[6].removeAllChildrenWithCleanup(true));
  T(() => letGo(o[7]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[5].getChildren()[0] && o[5].getChildren()[0].removeFromParent());
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => o[8].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); }))));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  o[8] = null;
  return true;
}
o[0] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[0].addChild(o[0]));
T(() => o[0].resetSystem());
o[1] = T(() => agent());
T(() => __fz.tick(3));
o[2] = T(() => vx.SpriteBatchNode.create('red.png'));
T(() => o[2].addChild(o[2]));
o[3] = T(() => new vx.ProgressTimer(vx.Sprite.create('green.png')));
T(() => S.addChild(o[3]));
o[4] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => S.addChild(o[4]));
o[5] = T(() => vx.SpriteBatchNode.create('red.png'));
T(() => o[5].addChild(o[5]));
T(() => o[5].getChildren()[0] && o[5].reorderChild(o[5].getChildren()[0], 5));
o[6] = T(() => vx.Label.createWithSystemFont('hi', 'Arial', 12));
o[7] = T(() => new vx.Node());
T(() => S.addChild(o[7], 3));
T(() => o[7].addChild(o[6]));
o[8] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => o[6].addChild(o[8]));
T(() => o[8].setPosition(20, 12));
o[9] = T(() => vx.SpriteBatchNode.create('red.png', 1));
T(() => S.addChild(o[9]));
T(() => o[9].getChildren()[0] && o[9].reorderChild(o[9].getChildren()[0], 5));
o[10] = T(() => vx.ParticleBatchNode.create('red.png'));
T(() => S.addChild(o[10]));
T(() => __fz.tick(2));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[0].setAutoRemoveOnFinish(true));
T(() => o[1].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k0(a, b, c); }));
T(() => o[1].move({x: 8, y: 0, z: 2}, function (a, b, c) { return k1(a, b, c); }));
T(() => o[1].move({x: 3, y: 0, z: 8}, function (a, b, c) { return k2(a, b, c); }));
T(() => o[2].addChild(vx.Sprite.create('red.png'), 2) || (o[2].getChildren()[0] && o[2].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => o[2].addChild(vx.Sprite.create('red.png'), 2) || (o[2].getChildren()[0] && o[2].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => o[3].runAction(vx.Sequence.create(vx.ProgressFromTo.create(0.05, 0, 100), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[4].setAutoRemoveOnFinish(true));
T(() => o[5].getChildren()[0] && o[5].getChildren()[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => touchListener(o[6], function (a, b, c) { return k5(a, b, c); }));
T(() => o[6].getLetter(0) && o[6].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[7].runAction(vx.Speed.create(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); })), 2)));
T(() => o[8].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
T(() => o[8].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => o[9].addChild(vx.Sprite.create('red.png'), 2) || (o[9].getChildren()[0] && o[9].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => o[10].getChildren()[0] && o[10].getChildren()[0].setAutoRemoveOnFinish(true));
T(() => o[10].getChildren()[0] && o[10].getChildren()[0].setAutoRemoveOnFinish(true));
T(() => o[10].getChildren()[0] && o[10].getChildren()[0].setAutoRemoveOnFinish(true));
T(() => o[4].resetSystem());
__fz.tick(3);
__fz.tick(1);
__fz.tick(2);
T(() => o[2].increaseAtlasCapacity());
__fz.tick(4);
T(() => o[2].increaseAtlasCapacity());
__fz.key(6);
__fz.gc();
T(() => __fz.tick(1));
__fz.tick(2);
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
__fz.tick(4);
__fz.tick(3);
__fz.tick(3);
T(() => o[0].setTotalParticles(0));
T(() => o[2].addChild(vx.Sprite.create('red.png')));
T(() => o[4].stopSystem());
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => o[10].removeChildAtIndex(0, true));
__fz.key(124);
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[7]));
__fz.tick(1);
T(() => __fz.tick(2));
__fz.tick(3);
__fz.tick(3);
T(() => o[9].getChildren()[0] && o[9].getChildren()[0].setPosition(4, 4));
T(() => scheduler().unscheduleAllForTarget(o[7]));
T(() => o[9].addChild(vx.Sprite.create('red.png')));
T(() => o[2].getChildren()[0] && o[2].reorderChild(o[2].getChildren()[0], 5));
T(() => o[6].enableShadow());
T(() => o[9].getChildren()[0] && o[9].reorderChild(o[9].getChildren()[0], 5));
T(() => o[9].initWithFile('red.png', 1));
__fz.closeKeyboard();
__fz.tick(2);
__fz.tick(4);
T(() => o[2].increaseAtlasCapacity());
__fz.tick(3);
T(() => o[3].setBarChangeRate({x: 1, y: 0}));
__fz.tick(4);
__fz.tick(1);
T(() => __fz.tick(2));
__fz.tick(3);
T(() => o[7].setUserObject(vx.Node.create()));
__fz.done();
