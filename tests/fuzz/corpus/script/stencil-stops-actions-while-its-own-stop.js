// A clipping node held only by a targeted action of its own stencil: stopping the stencil's actions
// frees the clipping node, which stops them again from its destructor; and the same through the
// action manager's removal of every action.
var S = new vx.Scene();
__fz.runScene(S);
[false, true].forEach(function (everyone) {
    var stencil = new vx.Node();
    S.addChild(stencil);
    var clip = new vx.ClippingNode();
    clip.setStencil(stencil);
    stencil.runAction(vx.TargetedAction.create(clip, vx.DelayTime.create(5)));
    stencil.runAction(vx.RotateBy.create(5, 30));
    clip = null;
    __fz.gc();
    __fz.tick(1);
    if (everyone) vx.Director.getInstance().getActionManager().removeAllActions();
    else stencil.removeFromParent();
    stencil = null;
    __fz.gc();
    __fz.tick(1);
});
__fz.done();
