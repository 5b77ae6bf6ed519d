// The nodes an armature's bones show, and a skeleton's bone skins, are edges its draw follows: a
// node the armature or the skeleton lies in is refused with one log line, and the frames go on.
// The bones of an armature are its children, as the Part of the armature has them.

function linesWith(text) {
    return __bind.log().split('\n').filter(function (line) { return line.indexOf(text) >= 0; }).length;
}

vxs.ArmatureDataManager.getInstance().addArmatureFileInfo('hero_armature.json');

(function anArmatureShowsNoNodeItLiesIn() {
    var holder = vx.Node.create();
    var armature = vxs.Armature.create('hero');
    holder.addChild(armature);
    var scene = show(holder);
    __bind.log(true);
    var arm = armature.getBone('arm');
    arm.addDisplay(holder, 0);
    arm.addDisplay(armature, 1);
    arm.addDisplay(scene, 2);
    assertEq(linesWith('a bone cannot show a node it lies in'), 3, 'one line each');
    arm.changeDisplayWithIndex(0, true);
    __bind.tick(2);
    assertEq(rgb(16, 16), [255, 0, 0], 'the body is drawn');

    var children = armature.getChildren();
    assertEq(children.length, 2, 'both bones are children of the armature');
    assert(children.indexOf(arm) >= 0 && children.indexOf(armature.getBone('body')) >= 0);
    assertEq(arm.getParentBone(), armature.getBone('body'));
})();

(function aSkeletonTakesNoSkinItLiesIn() {
    var holder = vx.Node.create();
    var skeleton = vxs.SkeletonNode.create();
    var bone = vxs.BoneNode.create();
    skeleton.addChild(bone);
    holder.addChild(skeleton);
    var skin = vx.Sprite.create('red.png');
    skin.setPosition(32, 32);
    bone.addSkin(skin, true);
    show(holder);
    __bind.log(true);
    bone.addSkin(holder, false, true);
    bone.addSkin(skeleton, false);
    bone.addSkin(bone, false);
    assertEq(linesWith('Node::addChild'), 3, 'one line each');
    assertEq(bone.getSkins().length, 1, 'only the sprite');
    assert(holder.isVisible() && skeleton.isVisible() && skin.isVisible(), 'a refused skin hides nothing');
    __bind.tick(2);
    assertEq(rgb(32, 32), [255, 0, 0], 'the skin is drawn');
})();
