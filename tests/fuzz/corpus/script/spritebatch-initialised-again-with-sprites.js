// A sprite batch initialised again by script while sprites are in it, its sprites then given children and reordered.
// vexel-script-fuzz seed 973000021
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[0].release());
  T(() => o[0].removeFromParent());
  T(() => o[0].setString(''));
  T(() => o[4].removeFromParent());
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  __fz.gc();
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => o[1].setAnimation(0, 'walk', false));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[1].initWithFile('hero.json', 'hero.atlas'));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[3].removeChildAtIndex(0, true));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => o[3].initWithFile('red.png', 1));
  T(() => o[3].addChild(vx.Sprite.create('red.png'), 2) || (o[3].getChildren()[0] && o[3].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
  T(() => o[2].getChildren()[0] && o[2].getChildren()[0].setTexture(null));
  T(() => o[6].setTexture(vx.Director.getInstance().getTextureCache().addImage('green.png')));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[5].disableEffect());
  T(() => o[4].setTexture(null));
  T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[3]));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].removeAllChildrenWithCleanup(true));
  T(() => o[6].getChildren()[0] && o[6].getChildren()[0].removeFromParent());
  T(() => o[7].setTexture(null));
  T(() => S.addChild(o[1]));
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => o[4].setTexture(null));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[6].getChildren()[0] && o[6].getChildren()[0].setTexture(null));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[7]));
  T(() => o[3].runAction(vx.RemoveSelf.create()));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[0].cleanup());
  T(() => o[5].setString('abc'));
  T(() => o[5].setString(''));
  T(() => o[4].setTexture(null));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[1].clearTrack(0));
  T(() => o[6].setUserObject(null));
  return true;
}
function k13(a, b, c) {
  if ((n[13] = (n[13] || 0) + 1) > 3) return true;
  T(() => o[7].release());
  T(() => o[6].addChild(o[7]));
  T(() => { a.removeFromParent(); });
  return true;
}
o[0] = T(() => vx.Label.createWithCharMap('red.png', 2, 2, 48));
T(() => S.addChild(o[0]));
o[1] = T(() => sp.SkeletonAnimation.create('hero.json', 'hero.atlas', 1));
T(() => S.addChild(o[1]));
o[2] = T(() => vx.SpriteBatchNode.create('red.png'));
T(() => S.addChild(o[2]));
T(() => o[2].getChildren()[0] && o[2].reorderChild(o[2].getChildren()[0], 5));
o[3] = T(() => vx.SpriteBatchNode.create('red.png'));
T(() => S.addChild(o[3]));
o[4] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => S.addChild(o[4]));
o[5] = T(() => (function () { var l = vx.Label.createWithCharMap('red.png', 2, 2, 48); l.setString('0123'); return l; })());
T(() => o[3].addChild(o[5]));
o[6] = T(() => vx.SpriteBatchNode.create('red.png', 1));
T(() => S.addChild(o[6]));
T(() => o[6].getChildren()[0] && o[6].reorderChild(o[6].getChildren()[0], 5));
o[7] = T(() => vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png'));
T(() => o[0].addChild(o[7]));
T(() => o[7].setPosition(20, 12));
T(() => o[0].getLetter(0) && o[0].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k0(a, b, c); }))));
T(() => o[1].setCompleteListener(function (a, b, c) { return k1(a, b, c); }));
T(() => o[1].setEventListener(function (a, b, c) { return k2(a, b, c); }));
T(() => o[1].setEventListener(function (a, b, c) { return k3(a, b, c); }));
T(() => o[2].addChild(vx.Sprite.create('red.png')));
T(() => o[2].addChild(vx.Sprite.create('red.png'), 2) || (o[2].getChildren()[0] && o[2].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => o[2].addChild(vx.Sprite.create('green.png')));
T(() => o[3].getChildren()[0] && o[3].getChildren()[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => o[3].addChild(vx.Sprite.create('red.png'), 2) || (o[3].getChildren()[0] && o[3].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => o[3].getChildren()[0] && o[3].getChildren()[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k5(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k7(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
T(() => o[5].getLetter(0) && o[5].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => o[5].getLetter(0) && o[5].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k10(a, b, c); }))));
T(() => o[5].getLetter(0) && o[5].getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k11(a, b, c); }))));
T(() => o[6].addChild(vx.Sprite.create('green.png')));
T(() => o[6].getChildren()[0] && o[6].getChildren()[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); }))));
T(() => o[6].addChild(vx.Sprite.create('red.png'), 2) || (o[6].getChildren()[0] && o[6].getChildren()[0].addChild(vx.Sprite.create('red.png'))));
T(() => o[7].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(function (a, b, c) { return k13(a, b, c); }))));
T(() => o[2].getChildren()[0] && o[2].getChildren()[0].setTexture(null));
__fz.tick(1);
__fz.gc();
T(() => o[1].setEndListener(null));
T(() => o[5].enableOutline({r: 255, g: 0, b: 0, a: 255}, 1));
T(() => o[6].getChildren()[0] && o[6].getChildren()[0].setPosition(4, 4));
__fz.tick(4);
T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[5]));
__fz.tick(2);
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[4]));
T(() => o[0].setUserObject(vx.Node.create()));
T(() => o[5].enableShadow());
T(() => o[2].getChildren()[0] && o[2].getChildren()[0].setPosition(4, 4));
T(() => o[6].removeChildAtIndex(0, true));
T(() => o[6].getChildren()[0] && o[6].getChildren()[0].setPosition(4, 4));
__fz.tick(4);
T(() => o[4].setFastMode(true));
__fz.tick(3);
__fz.tick(1);
T(() => o[3].getChildren()[0] && o[3].reorderChild(o[3].getChildren()[0], 5));
T(() => o[0].setMaxLineWidth(4));
T(() => __fz.tick(2));
T(() => o[5].setDimensions(20, 20));
T(() => o[7].setPosition(20, 12));
T(() => o[7].setFastMode(true));
T(() => o[3].initWithFile('red.png', 1));
T(() => o[6].setUserObject(null));
__fz.tick(3);
T(() => vx.Director.getInstance().getEventDispatcher().removeEventListenersForTarget(o[2]));
__fz.tick(3);
__fz.type('\n');
T(() => __fz.tick(2));
T(() => __fz.tick(1));
T(() => o[6].removeAllChildrenWithCleanup(true));
T(() => __fz.tick(2));
T(() => o[4].setFastMode(true));
T(() => __fz.tick(1));
__fz.tick(1);
__fz.done();
