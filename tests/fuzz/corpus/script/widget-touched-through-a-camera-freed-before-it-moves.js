// A widget touched through a camera that is freed before the touch moves: the touch goes on
// reading the camera as none.
// vexel-script-fuzz seed 1237001201
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[3].addTouchEventListener(null));
  o[7] = null;
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  o[2] = null;
  T(() => o[4].removeFromParent());
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  T(() => hold(o[5]));
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[9].addChild(o[4]));
  T(() => o[9].initWithFile('tri.obj'));
  T(() => o[4].setCameraFlag(4));
  T(() => o[0].setTexture(null));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[2].setUserObject(vx.Node.create()));
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => hold(o[5]));
  T(() => o[0].setTexture(null));
  T(() => o[0].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
  __fz.gc();
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => o[0].removeFromParent());
  T(() => { a.removeFromParent(); });
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  T(() => o[3].removeComponent('JSB_Callbacks'));
  T(() => o[1].addTouchEventListener(null));
  T(() => o[6].release());
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  T(() => place(o[7]));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  T(() => o[0].initWithFile('green.png'));
  T(() => o[6].addEventListener(function (a, b, c) { return k10(a, b, c); }));
  o[9] = null;
  T(() => jsb.BillBoard.create('red.png') && S.addChild(jsb.BillBoard.create('red.png')));
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => o[6].removeAllPages());
  T(() => o[6].removeAllPages());
  T(() => { a.removeFromParent(); });
  T(() => o[6].addPage(vxui.Layout.create()));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => o[3].removeComponent('JSB_Callbacks'));
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[4].removeFromParent());
  T(() => o[7].addTouchEventListener(null));
  return true;
}
o[0] = T(() => new vx.Sprite('green.png'));
T(() => S.addChild(o[0]));
o[1] = T(() => vxui.ListView.create());
T(() => o[0].addChild(o[1]));
T(() => place(o[1]));
o[2] = T(() => vxui.RichText.create());
T(() => S.addChild(o[2]));
o[3] = T(() => vxui.ListView.create());
T(() => o[2].addChild(o[3]));
o[4] = T(() => vx.Camera.createOrthographic(64, 64, 1, 100));
T(() => o[3].addChild(o[4]));
o[5] = T(() => new vx.Sprite('green.png'));
T(() => o[2].addChild(o[5]));
o[6] = T(() => pages(2));
T(() => o[1].addChild(o[6]));
o[7] = T(() => vxui.ScrollView.create());
T(() => o[1].addChild(o[7]));
T(() => place(o[7]));
o[8] = T(() => vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}));
T(() => o[8].addChild(o[8]));
o[9] = T(() => jsb.Sprite3D.create('tri.obj', 'red.png'));
T(() => o[9].addChild(o[9]));
T(() => o[9].setTexture('red.png'));
T(() => touchListener(o[0], function (a, b, c) { return k0(a, b, c); }));
T(() => o[1].addEventListener(function (a, b, c) { return k1(a, b, c); }));
T(() => o[2].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[7])));
T(() => o[2].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[0])));
T(() => o[3].addTouchEventListener(function (a, b, c) { return k2(a, b, c); }, {}));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k3(a, b, c); }))));
T(() => o[5].runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); }))));
T(() => touchListener(o[5], function (a, b, c) { return k5(a, b, c); }));
T(() => o[6].addEventListener(function (a, b, c) { return k7(a, b, c); }));
T(() => o[7].addEventListener(function (a, b, c) { return k8(a, b, c); }, {}));
T(() => o[8].setAutoRemoveOnFinish(true));
T(() => o[8].setAutoRemoveOnFinish(true));
T(() => o[8].setAutoRemoveOnFinish(true));
T(() => o[9].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k9(a, b, c); }))));
T(() => o[9].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k11(a, b, c); }))));
T(() => o[9].runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(function (a, b, c) { return k12(a, b, c); }))));
T(() => o[0].setPosition(30, 30));
T(() => o[1].stopAllActions());
T(() => place(o[3]));
T(() => __fz.tick(3));
T(() => tap(o[3]));
T(() => o[0].setPosition(30, 30));
T(() => o[8].resetSystem());
T(() => o[6].setCurPageIndex(0));
T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[2]));
T(() => o[2].formatText());
T(() => drag(o[6]));
T(() => o[8].setTotalParticles(0));
T(() => drag(o[7]));
__fz.tick(4);
T(() => o[9].setCullFaceEnabled(false));
T(() => o[0].setPosition(30, 30));
T(() => place(o[1]));
__fz.type('\b');
__fz.tick(4);
T(() => o[2].removeElement(1));
__fz.tick(1);
T(() => o[5].setTexture(null));
__fz.gc();
T(() => o[2].removeFromParent());
T(() => o[0].setPosition(30, 30));
__fz.tick(3);
__fz.tick(3);
T(() => place(o[3]));
__fz.done();
