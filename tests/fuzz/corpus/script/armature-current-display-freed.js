// The display a bone shows, freed under it: the display list emptied (initDisplayList(null)), the
// manager set up again for another bone, the shown display removed, and a current display that no
// list holds. The next frames draw without reading freed memory.
var S = new vx.Scene();
__fz.runScene(S);
[
    function (d, bone) { d.initDisplayList(null); },
    function (d, bone) { d.init(vxs.Bone.create('other')); },
    function (d, bone) { d.removeDisplay(d.getCurrentDisplayIndex()); },
    function (d, bone) {
        d.setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create());
        __fz.tick(1);
        T(function () { d.getCurrentDecorativeDisplay(); });
    },
].forEach(function (change) {
    var armature = vxs.Armature.create('hero');
    S.addChild(armature);
    armature.getAnimation().play('walk');
    __fz.tick(2);
    var bone = armature.getBone('arm');
    T(function () { change(bone.getDisplayManager(), bone); });
    __fz.gc();
    __fz.tick(3);
    armature.removeFromParent();
});
__fz.done();
