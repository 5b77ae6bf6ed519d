// The movement data of a playing armature replaced (setAnimationData) and then removed from the
// data manager: the next updates must not read the freed movements.
var S = new vx.Scene();
__fz.runScene(S);
var manager = vxs.ArmatureDataManager.getInstance();
var armature = vxs.Armature.create('hero');
S.addChild(armature);
var animation = armature.getAnimation();
animation.play('walk');
__fz.tick(2);
animation.setAnimationData(vxs.AnimationData.create());
manager.removeAnimationData('hero');
__fz.gc();
__fz.tick(4);
__fz.done();
