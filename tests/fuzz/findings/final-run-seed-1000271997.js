// vexel-script-fuzz seed 1000271997 (deep, reentry, readback)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
function k0(a, b, c) {
  if ((n[0] = (n[0] || 0) + 1) > 3) return true;
  T(() => o[7].stopAllActions());
  return true;
}
function k1(a, b, c) {
  if ((n[1] = (n[1] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[4]));
  T(() => o[7].stopAllActions());
  T(() => hold(o[3]));
  T(() => { a.removeFromParent(); });
  return true;
}
function k2(a, b, c) {
  if ((n[2] = (n[2] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k3(a, b, c) {
  if ((n[3] = (n[3] || 0) + 1) > 3) return true;
  T(() => o[2].setTexture(null));
  T(() => o[2].release());
  T(() => o[2].setTexture(null));
  T(() => o[2].initWithFile('green.png'));
  return true;
}
function k4(a, b, c) {
  if ((n[4] = (n[4] || 0) + 1) > 3) return true;
  T(() => o[3].setPosition(32, 32));
  T(() => o[5].removeElement(1));
  o[5] = null;
  return true;
}
function k5(a, b, c) {
  if ((n[5] = (n[5] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => o[3].removeFromParentAndCleanup(true));
  return true;
}
function k6(a, b, c) {
  if ((n[6] = (n[6] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(o[7]));
  T(() => o[4].scheduleOnce(function (a, b, c) { return k7(a, b, c); }, 0.02));
  return true;
}
function k7(a, b, c) {
  if ((n[7] = (n[7] || 0) + 1) > 3) return true;
  __fz.gc();
  return true;
}
function k8(a, b, c) {
  if ((n[8] = (n[8] || 0) + 1) > 3) return true;
  __fz.gc();
  T(() => o[4].cleanup());
  T(() => o[6].addChild(o[1]));
  return true;
}
function k9(a, b, c) {
  if ((n[9] = (n[9] || 0) + 1) > 3) return true;
  o[6] = null;
  return true;
}
function k10(a, b, c) {
  if ((n[10] = (n[10] || 0) + 1) > 3) return true;
  T(() => { a.removeFromParent(); });
  T(() => letGo(o[4]));
  T(() => o[7].setDelegate({}));
  return true;
}
function k11(a, b, c) {
  if ((n[11] = (n[11] || 0) + 1) > 3) return true;
  T(() => vx.Director.getInstance().getActionManager().pauseTarget(o[0]));
  __fz.gc();
  o[3] = null;
  T(() => { a.removeFromParent(); });
  return true;
}
function k12(a, b, c) {
  if ((n[12] = (n[12] || 0) + 1) > 3) return true;
  T(() => o[0].detachWithIME());
  T(() => o[1].removeFromParent());
  T(() => o[7].cleanup());
  T(() => hold(o[4]));
  return true;
}
o[0] = T(() => vxui.TextField.create('name', 'Arial', 12));
T(() => o[0].addChild(o[0]));
T(() => place(o[0]));
o[1] = T(() => new vx.Node());
T(() => o[0].addChild(o[1]));
o[2] = T(() => new vx.Sprite('green.png'));
T(() => S.addChild(o[2]));
T(() => o[2].setPosition(30, 30));
o[3] = T(() => new vx.Node());
T(() => S.addChild(o[3]));
o[4] = T(() => vx.Node.create());
T(() => S.addChild(o[4]));
o[5] = T(() => vxui.RichText.create());
T(() => o[0].addChild(o[5]));
T(() => o[5].pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10)));
o[6] = T(() => new vx.Sprite('green.png'));
T(() => S.addChild(o[6]));
T(() => o[6].setPosition(30, 30));
o[7] = T(() => vxui.EditBox.create({width: 40, height: 16}, 'red.png'));
T(() => S.addChild(o[7]));
T(() => o[0].addEventListener(function (a, b, c) { return k0(a, b, c); }));
T(() => o[0].addEventListener(function (a, b, c) { return k1(a, b, c); }));
T(() => scheduler().schedule(function (a, b, c) { return k2(a, b, c); }, o[1], 0, 3, 0, false, 'k'));
T(() => touchListener(o[2], function (a, b, c) { return k3(a, b, c); }));
T(() => o[3].runAction(vx.Speed.create(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k4(a, b, c); })), 2)));
T(() => o[3].scheduleOnce(function (a, b, c) { return k5(a, b, c); }, 0.02));
T(() => o[3].runAction(vx.Follow.create(o[6])));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k6(a, b, c); }))));
T(() => o[4].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(function (a, b, c) { return k8(a, b, c); }))));
T(() => o[5].pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, o[2])));
T(() => touchListener(o[6], function (a, b, c) { return k9(a, b, c); }));
T(() => o[7].setDelegate({editBoxEditingDidEnd: function (a, b, c) { return k10(a, b, c); }}));
T(() => o[7].setDelegate({editBoxEditingDidEnd: function (a, b, c) { return k11(a, b, c); }}));
T(() => o[7].setDelegate({editBoxReturn: function (a, b, c) { return k12(a, b, c); }}));
__fz.key(124);
__fz.tick(4);
T(() => o[1].setPosition(32, 32));
T(() => o[4].setPosition(32, 32));
__fz.tick(4);
__fz.tick(2);
__fz.tick(3);
T(() => o[0].attachWithIME());
__fz.key(6);
__fz.tick(4);
__fz.type('z');
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[1]));
T(() => o[4].setPosition(32, 32));
__fz.closeKeyboard();
__fz.key(124);
__fz.tick(1);
__fz.gc();
T(() => vx.Director.getInstance().getActionManager().resumeTarget(o[4]));
__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 0.5; var a1 = (pick('vx.Scene', 6) || K(T(() => (() => { var a0 = 1; var a1 = 'mesh.geom'; var a2 = true; return vx.TransitionPageTurn.create(a0, a1, a2); })()) || T(() => (() => { var a0 = -1; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { var a0 = {width: 40, height: 40}; var a1 = pick('vx.Scene', 2); return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { var a0 = 0; var a1 = pick('vx.Scene', 7); return vx.TransitionProgressHorizontal.create(a0, a1); })()) || T(() => (() => { var a0 = {radius: 0.5, maxSpeed: 4, maxAcceleration: 20}; var a1 = 100; var a2 = 0.5; return vx.TransitionFlipX.create(a0, a1, a2); })()))); return vx.TransitionMoveInL.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = (pick('vx.Scene', 7) || K(T(() => (() => { var a0 = 0.25; var a1 = pick('vx.Scene', 6); return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { var a0 = 'cape.png'; var a1 = pick('vx.Scene', 6); return vx.TransitionSlideInT.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 2, height: -1}; return vx.Scene.createWithSize(a0); })()))); return vx.TransitionSplitCols.create(a0, a1); })()))); return vx.TransitionCrossFade.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionCrossFade(); })())), 16385, 'addChild', 1, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 2; return vx.ParticleSpiral.createWithTotalParticles(a0); })()) || T(() => (() => { return vx.ParticleSpiral.create(); })()) || T(() => (() => { return new vx.ParticleSpiral(); })())), 20000, 'addChild', 0, 0, 2));
// reentry
var d0 = delegate(4, null);
var r0 = K(T(() => (() => { var a0 = {mass: 100, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0.5, 0, 1]}; return jsb.Physics3DRigidBody.create(a0); })()) || T(() => (() => { return new jsb.Physics3DRigidBody(); })()) || T(() => (() => { return new jsb.Physics3DObject(); })()));
REC = r0;
T(() => r0.getCollisionCallback(d0));
driveAll(r0, 95634639);
__fz.tick(2);
// readback
store('ab', 'a');
store('k', 'a b');
store('ab', '\0');
store('v', 'ab');
store('ab', 'a\0');
store('\u00e9', 'a\0c');
unstore('%');
store('a\0b', '\0');
__fz.tick(1);
store('k', 'a');
store('v', 'a'.repeat(5000));
checkStored();
__fz.done();
