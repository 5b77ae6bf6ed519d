// Armatures of the animation editor from script: the export loaded into the registry (also on the
// loader thread), vxs.Armature made by name and played, with its movement and frame events, bones,
// displays, colliders, tweens and the playback processor, and frames read back. The fixture's
// "hero" has a red body at (16, 16) and its child arm at (48, 16) showing green, then blue from
// frame 5 of "walk" (10 frames, looping, event "swap"); "wave" plays once.

var manager = vxs.ArmatureDataManager.getInstance();
manager.addArmatureFileInfo('hero_armature.json');

// show(node) and rgb(x, y) come from frame_helpers.js.
var RED = [255, 0, 0], GREEN = [0, 255, 0], BLUE = [0, 0, 255], WHITE = [255, 255, 255], CLEAR = [0, 0, 0];

(function processors() {
    var process = new vxs.ProcessBase();
    assert(process.isPause() && !process.isPlaying(), 'a fresh processor is paused');
    process.setProcessScale('2');
    assertEq(process.getProcessScale(), 2, 'a string through ToNumber');
    assertThrows(function () { process.setProcessScale(NaN); },
                 'js_vexel_studio_ProcessBase_setProcessScale : Error processing arguments');
    assertEq(process.getProcessScale(), 2, 'unchanged');
    assertThrows(function () { process.play(1, 2, 3); },
                 'js_vexel_studio_ProcessBase_play : wrong number of arguments: 3, was expecting 4');
    process.setIsPause(0);
    assertEq(process.isPause(), false);
    process.setIsPause('0');
    assertEq(process.isPause(), true, 'a non-empty string is true');

    var tween = new vxs.Tween();
    assert(tween instanceof vxs.ProcessBase, 'a tween is a processor');
    assertEq([tween.isPlaying(), tween.getCurrentPercent(), tween.getRawDuration()], [false, 0, 0]);
    assertEq(tween.getAnimation(), null, 'no bone, no player');
    tween.gotoAndPlay(3);
    tween.update(0.5);
    assertThrows(function () { tween.play(null, 0, 0, 0, 0); },
                 'js_vexel_studio_Tween_play : Error processing arguments');
    assertThrows(function () { tween.init(null); }, 'js_vexel_studio_Tween_init : Error processing arguments');
    assertThrows(function () { vxs.Tween.create(); }, 'js_vexel_studio_Tween_create : wrong number of arguments');
    assertThrows(function () { vxs.Tween.create(5); }, 'js_vexel_studio_Tween_create : Error processing arguments');
    assertThrows(function () { vxs.Tween.create(vx.Node.create()); },
                 'js_vexel_studio_Tween_create : Error processing arguments', 'a node is no bone');
    var bone = vxs.Bone.create('b');
    var made = vxs.Tween.create(bone);
    assert(made instanceof vxs.Tween && made.init(bone) === true);
    var armature = vxs.Armature.create('hero');
    made.setAnimation(armature.getAnimation());
    assert(made.getAnimation() === armature.getAnimation(), 'the same script object');
    assert(armature.getBone('arm').getTween().getAnimation() === armature.getAnimation(), 'a bone tween reports to its player');
})();

(function bones() {
    var bone = vxs.Bone.create('hip');
    assert(bone instanceof vxs.Bone && bone instanceof vx.Node);
    assertEq(bone.getName(), 'hip');
    bone.setLocalZOrder(4);
    assertEq([bone.getLocalZOrder(), bone.getChildren().length], [4, 0], 'Node methods through the prototype');
    assertThrows(function () { bone.init(); }, 'js_vexel_studio_Bone_init : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { bone.removeFromParent(); },
                 'js_vexel_studio_Bone_removeFromParent : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { vxs.Bone.create({}); }, 'js_vexel_studio_Bone_create : wrong number of arguments');
    assertEq(bone.getParentBone(), null);
    var leg = vxs.Bone.create('leg');
    leg.setParentBone(bone);
    assert(leg.getParentBone() === bone && bone.getChildren()[0] === leg, 'set through the parent\'s list');
    var foot = vxs.Bone.create('foot');
    leg.addChildBone(foot);
    foot.addChildBone(bone);
    assertEq(bone.getParentBone(), null, 'a bone the child descends from is refused');
    assertThrows(function () { bone.addChildBone(null); }, 'js_vexel_studio_Bone_addChildBone : Error processing arguments');
    assertThrows(function () { bone.removeChildBone(3, true); },
                 'js_vexel_studio_Bone_removeChildBone : Error processing arguments');
    leg.removeFromParent(true);
    assertEq([leg.getParentBone(), bone.getChildren().length], [null, 0]);
    var blend = bone.getBlendFunc();
    blend.src = 0;
    assert(bone.getBlendFunc().src !== 0, 'a new object on every call');
    bone.setBlendFunc({src: 0x302, dst: 1});
    assertEq([bone.getBlendFunc(), bone.isBlendDirty()], [{src: 0x302, dst: 1}, true]);
    assertEq(bone.getNodeToArmatureTransform().length, 16);
    assert(bone.getTween() === bone.getTween() && bone.getTween() instanceof vxs.Tween, 'one script object');
    assert(bone.getWorldInfo() instanceof vxs.BaseData);
    assert(bone.getDisplayManager() instanceof vxs.DisplayManager);
    assertEq([bone.getColliderDetector(), bone.getArmature(), bone.getDisplayRenderNode()], [null, null, null]);
    assertThrows(function () { bone.setBoneData(null); }, 'js_vexel_studio_Bone_setBoneData : Error processing arguments');

    // A bone made by new has nothing until init names it.
    var bare = new vxs.Bone();
    assertThrows(function () { bare.getTween(); }, 'js_vexel_studio_Bone_getTween : Invalid Native Object');
    assertThrows(function () { bare.updateZOrder(); }, 'Invalid Native Object');
    assertThrows(function () { vxs.Armature.create('hero').addBone(bare, ''); },
                 'js_vexel_studio_Armature_addBone : Error processing arguments');
    assertEq(bare.init('late'), true);
    assert(bare.getTween() instanceof vxs.Tween && bare.getName() === 'late');
})();

(function displaysAndColliders() {
    var bone = vxs.Bone.create('b');
    var displays = bone.getDisplayManager();
    assertEq([displays.getDecorativeDisplayList().length, displays.getCurrentDisplayIndex()], [0, -1]);
    assert(displays.getDecorativeDisplayList() !== displays.getDecorativeDisplayList(), 'a new array every call');
    var skin = vxs.Skin.createWithSpriteFrameName('green.png');
    assert(skin instanceof vxs.Skin && skin instanceof vx.Sprite);
    displays.addDisplay(skin, 0);
    assertEq(displays.getDecorativeDisplayList().length, 1);
    assertThrows(function () { displays.addDisplay(1, 0); },
                 'js_vexel_studio_DisplayManager_addDisplay : wrong number of arguments');
    assertThrows(function () { bone.addDisplay(1, 0); }, 'js_vexel_studio_Bone_addDisplay : wrong number of arguments');
    var entry = displays.getDecorativeDisplayByIndex(0);
    assert(entry instanceof vxs.DecorativeDisplay && entry.getDisplay() === skin, 'the skin by its own class');
    assertEq(entry.getDisplayData(), null, 'descriptions have no script class');
    assertEq(displays.getDecorativeDisplayByIndex(1), null, 'past the end');
    displays.removeDisplay(1);
    displays.changeDisplayWithIndex(5, false);
    assertEq([displays.getDecorativeDisplayList().length, displays.getDisplayRenderNode()], [1, null], 'nothing shown');
    displays.changeDisplayWithIndex(0, true);
    assert(displays.getDisplayRenderNode() === skin && bone.getDisplayRenderNode() === skin);
    assertEq(displays.getDisplayRenderNodeType(), 0, 'a sprite');
    assertEq(displays.getContentSize(), {width: 32, height: 32});
    assertEq(displays.getAnchorPoint(), {x: 0.5, y: 0.5}, 'the pivot of the texture record');
    assert(displays.containPoint({x: 0, y: 0}) === displays.containPoint(0, 0), 'both forms');
    assertThrows(function () { displays.containPoint(1); },
                 'js_vexel_studio_DisplayManager_containPoint : wrong number of arguments');
    assert(skin.getBone() === bone, 'the skin follows the bone');

    // The texture record "green" has a square outline: the display got a detector with one body.
    var detector = bone.getColliderDetector();
    assert(detector instanceof vxs.ColliderDetector && detector.getBone() === bone);
    var bodies = detector.getColliderBodyList();
    assertEq(bodies.length, 1);
    assert(bodies[0] instanceof vxs.ColliderBody);
    detector.updateTransform([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1]);
    // The export's outline, in reverse order as the reader keeps it, moved by (10, 20).
    assertEq(bodies[0].getCalculatedVertexList(), [{x: 6, y: 24}, {x: 14, y: 24}, {x: 14, y: 16}, {x: 6, y: 16}]);
    var seventeen = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 50, 50, 0, 1, 0];
    assertThrows(function () { detector.updateTransform(seventeen); }, 'array length error: 17, was expecting 16');
    assertThrows(function () { detector.updateTransform(3); },
                 'js_vexel_studio_ColliderDetector_updateTransform : Error processing arguments');
    assertEq(bodies[0].getCalculatedVertexList()[0], {x: 6, y: 24}, 'the bodies stayed');
    assertThrows(function () { bodies[0].getCalculatedVertexList(1); }, 'wrong number of arguments: 1, was expecting 0');
    var loose = vxs.ColliderDetector.create();
    assertEq([loose.getColliderBodyList(), loose.getBone(), loose.getActive()], [[], null, false]);
    loose.setActive(1);
    assertEq(loose.getActive(), true);
    assertThrows(function () { vxs.ColliderDetector.create(3); },
                 'js_vexel_studio_ColliderDetector_create : wrong number of arguments');
    assertThrows(function () { loose.init(3); }, 'js_vexel_studio_ColliderDetector_init : wrong number of arguments');
    var made = vxs.DecorativeDisplay.create();
    assertEq([made.getDisplay(), made.getColliderDetector(), made.init()], [null, null, true]);
    assertThrows(function () { vxs.DecorativeDisplay.create(1); },
                 'js_vexel_studio_DecorativeDisplay_create : wrong number of arguments');

    // A manager of a script's own, without a bone until init.
    var own = new vxs.DisplayManager();
    own.addDisplay(vx.Sprite.create(), 0);
    own.changeDisplayWithIndex(0, false);
    assertEq([own.getDecorativeDisplayList().length, own.getCurrentDisplayIndex()], [1, 0]);
    assertThrows(function () { own.init(null); }, 'js_vexel_studio_DisplayManager_init : Error processing arguments');
    assertEq(own.init(bone), true);
    assertThrows(function () { vxs.DisplayManager.create(); },
                 'js_vexel_studio_DisplayManager_create : wrong number of arguments');
    assertThrows(function () { vxs.DisplayManager.create('b'); },
                 'js_vexel_studio_DisplayManager_create : Error processing arguments');
    assert(vxs.DisplayManager.create(bone) instanceof vxs.DisplayManager);
})();

(function registry() {
    assert(manager === vxs.ArmatureDataManager.getInstance(), 'one script object');
    var animation = manager.getAnimationData('hero');
    assert(animation instanceof vxs.AnimationData && animation.getMovementCount() === 2);
    assertEq(manager.getArmatureData('hero'), null, 'armature descriptions have no script class');
    assertEq(manager.getArmatureData('nobody'), null);
    assertEq(manager.getTextureData('green').pivotX, 0.5);
    assertEq(manager.getTextureData('nobody'), null);
    var armatures = manager.getArmatureDatas();
    assert('hero' in armatures && armatures.hero === undefined, 'ids with undefined values');
    assert(manager.getAnimationDatas().hero === animation);
    var extra = vxs.AnimationData.create();
    manager.addAnimationData('extra', extra);
    assert(manager.getAnimationData('extra') === extra);
    manager.removeAnimationData('extra');
    assertEq(manager.getAnimationData('extra'), null);
    manager.addArmatureData('none', null);
    assertThrows(function () { manager.addArmatureFileInfo('a', 'b'); },
                 'js_vexel_studio_ArmatureDataManager_addArmatureFileInfo : wrong number of arguments');
    assertThrows(function () { manager.addTextureData('t'); },
                 'js_vexel_studio_ArmatureDataManager_addTextureData : wrong number of arguments: 1, was expecting 2');
    assertEq(manager.isAutoLoadSpriteFile(), true);
    assert(vxs.BatchNode.create() instanceof vxs.BatchNode);
    assertThrows(function () { vxs.BatchNode.create(1); }, 'js_vexel_studio_BatchNode_create : wrong number of arguments');
})();

(function armaturePlays() {
    assert(vxs.Armature.extend === vx.Class.extend, 'extendable');
    assertThrows(function () { vxs.Armature.create(1, 2, 3); }, 'js_vexel_studio_Armature_create : wrong number of arguments');
    var armature = vxs.Armature.create('hero');
    assert(armature instanceof vxs.Armature && armature instanceof vx.Node);
    var animation = armature.getAnimation();
    assert(animation instanceof vxs.ArmatureAnimation && animation instanceof vxs.ProcessBase);
    assert(animation === armature.getAnimation(), 'one script object');
    assertEq(animation.getMovementCount(), 2);
    var dic = armature.getBoneDic();
    assertEq(Object.keys(dic).sort(), ['arm', 'body']);
    assert(dic.arm === armature.getBone('arm') && armature.getBone('arm').getParentBone() === dic.body);
    assert(armature.getBone('arm').getArmature() === armature);
    assertEq(armature.getBone('nobody'), null);
    assertEq(armature.getArmatureData(), null);
    assertEq(vxs.Armature.create().getBoneDic(), {}, 'no bones');
    var box = armature.boundingBox();
    assertEq(box, armature.getBoundingBox(), 'the Node method gives the same box');
    assertEq([box.width, box.height], [64, 32]);

    var events = [];
    animation.setMovementEventCallFunc(function (who, type, id) {
        'use strict';
        assert(this === null && who === armature, 'no target, the armature');
        events.push(type + ' ' + id);
    });
    animation.setFrameEventCallFunc(function (bone, name, origin, current) {
        assert(this.tag === 'frames' && bone instanceof vxs.Bone, 'the target');
        events.push(bone.getName() + ' ' + name + ' ' + origin + ' ' + current);
    }, {tag: 'frames'});
    show(armature);
    animation.play('walk');
    assertEq(events, ['body step 0 0', '0 walk'], 'frame events first, then the start');
    assertEq(animation.getCurrentMovementID(), 'walk');
    __bind.tick();
    assertEq([rgb(16, 16), rgb(48, 16), rgb(48, 48)], [RED, GREEN, CLEAR]);
    events = [];
    __bind.tick(5);
    assertEq(rgb(48, 16), BLUE, 'frame 5 shows the second display');
    assertEq(events, ['arm swap 5 5']);
    events = [];
    __bind.tick(5);
    assertEq(events, ['2 walk'], 'a loop ends');
    assert(armature.getBoneAtPoint(48, 16) === armature.getBone('arm'));
    assertEq(armature.getBoneAtPoint(48, 48), null);

    // Another function replaces the first; null stops the events.
    var later = [];
    animation.setMovementEventCallFunc(function (who, type, id) { later.push(type + ' ' + id); });
    events = [];
    animation.play('wave');
    __bind.tick(12);
    assertEq([events, later], [[], ['0 wave', '1 wave']], 'only the new function, and the end of a single pass');
    animation.setMovementEventCallFunc(null);
    animation.play('walk');
    __bind.tick();
    assertEq(later, ['0 wave', '1 wave'], 'stopped');
    assertThrows(function () { animation.setMovementEventCallFunc(); }, 'Invalid number of arguments');
    assertThrows(function () { animation.setFrameEventCallFunc(function () {}, null, 1); }, 'Invalid number of arguments');

    // Lists of movements and defaults.
    animation.playWithNames(['wave', 'walk'], 0);
    assertEq(animation.getCurrentMovementID(), 'wave');
    animation.playWithIndex(0);
    assertEq(animation.getCurrentMovementID(), 'walk');
    assertThrows(function () { animation.playWithIndexes([0, 'x']); }, 'not supported type in array');
    assertThrows(function () { animation.play(); },
                 'js_vexel_studio_ArmatureAnimation_play : wrong number of arguments: 0, was expecting 1');
    animation.gotoAndPause(5);
    __bind.tick();
    assertEq([animation.isPause(), rgb(48, 16)], [true, BLUE], 'paused at frame 5');
    animation.setSpeedScale(0.5);
    assertEq(animation.getSpeedScale(), 0.5);
    assertThrows(function () { vxs.ArmatureAnimation.create(7); },
                 'js_vexel_studio_ArmatureAnimation_create : Error processing arguments');
})();

(function scriptSubclasses() {
    var Hero = vxs.Armature.extend({
        _ctor: function (name) { this.init(name); }
    });
    var hero = new Hero('hero');
    assertEq(Object.keys(hero.getBoneDic()).length, 2, 'initialised by _ctor');
    var Blank = vxs.Armature.extend({});
    var blank = new Blank();
    assertEq([blank.getBoneDic(), blank.getAnimation()], [{}, null], 'left uninitialised');
    show(blank);
    __bind.tick(2);
    var plain = new vxs.Armature();
    assertEq(plain.getAnimation(), null);
    show(plain);
    __bind.tick(2);
    var player = new vxs.ArmatureAnimation();
    player.play('walk');
    player.update(0.1);
    assertEq(player.getCurrentMovementID(), '', 'a player without an armature plays nothing');
})();

(function asynchronousLoading() {
    manager.removeArmatureFileInfo('hero_armature.json');
    manager.removeArmatureFileInfo('flag_armature.json');
    var progress = [], self = {};
    manager.addArmatureFileInfoAsync('hero_armature.json', function (p) { assert(this === self); progress.push(p); }, self);
    manager.addArmatureFileInfoAsync('flag_armature.json', function (p) { progress.push(p); }, null);
    assertEq(progress, [], 'nothing yet');
    assert(__editor.pumpUntil(function () { return progress.length === 2; }, 10), 'both files reported');
    assertEq(progress, [0.5, 1]);
    var known = [];
    manager.addArmatureFileInfoAsync('flag_armature.json', function (p) { known.push(p); }, null);
    assertEq(known, [1], 'a known file at once');
    assertThrows(function () { manager.addArmatureFileInfoAsync('flag_armature.json', function () {}); },
                 'Invalid number of arguments');
    var flag = vxs.Armature.create('flag');
    flag.setPosition(0, 0);
    show(flag);
    __bind.tick();
    assertEq(rgb(16, 48), WHITE, 'the armature of a threaded load draws');
})();

(function frameEasing() {
    // A keyframe of any kind: Frame itself is only constructed while the module initialises.
    var frame = vxs.PositionFrame.create();
    assert(frame instanceof vxs.Frame);
    frame.setEasingParams([0.1, 0.2, 0.3, 0.4]);
    var params = frame.getEasingParams();
    assertEq(params.length, 4);
    assert(Math.abs(params[1] - 0.2) < 1e-6, 'as floats');
    assertThrows(function () { frame.setEasingParams([1, 'x']); }, 'js_vexel_studio_Frame_setEasingParams : Error processing arguments');
    assertThrows(function () { frame.getEasingParams(1); }, 'wrong number of arguments: 1, was expecting 0');
})();

(function linksThatOutliveTheirEnds() {
    // A tween, a detector and a skin that name a bone, a bone and a player that name an armature:
    // each lets go when the other goes.
    var bone = vxs.Bone.create('gone');
    var tween = vxs.Tween.create(bone);
    var detector = vxs.ColliderDetector.create(bone);
    var skin = vxs.Skin.create();
    skin.setBone(bone);
    var armature = vxs.Armature.create('hero');
    var player = vxs.ArmatureAnimation.create(armature);
    var orphan = armature.getBone('arm');
    // Held past the drain: nodes by a reference of their own, the rest as a held node's user object.
    var kept = [tween, detector, skin, player, orphan].map(function (object) {
        var holder = object instanceof vx.Node ? object : vx.Node.create();
        if (holder !== object) holder.setUserObject(object);
        holder.retain();
        return holder;
    });
    bone = null;
    armature = null;
    __bind.gc();
    __bind.drain();
    __bind.gc();
    assertEq([detector.getBone(), skin.getBone(), orphan.getArmature()], [null, null, null]);
    tween.gotoAndPlay(2);
    tween.update(0.1);
    player.play('walk');
    player.update(0.1);
    assertEq(player.getCurrentMovementID(), '');
    skin.updateArmatureTransform();
    assertEq(skin.getNodeToWorldTransformAR().length, 16);
    kept.forEach(function (object) { object.release(); });

    // An armature shown inside itself draws and updates once.
    // A bone never shows the armature it lies in, nor itself: each would draw, update and colour
    // it again without end.
    var selfish = vxs.Armature.create('hero');
    var body = selfish.getBone('body');
    body.addDisplay(selfish, 0);
    body.addDisplay(body, 1);
    assertEq(body.getDisplayManager().getDecorativeDisplayList().length, 1, 'refused');
    var entry = body.getDisplayManager().getDecorativeDisplayByIndex(0);
    entry.setDisplay(selfish);
    body.changeDisplayWithIndex(-1, true);
    body.changeDisplayWithIndex(0, true);
    assertEq(body.getDisplayRenderNode(), null, 'not shown either way');
    entry.setDisplay(null);
    var nested = vxs.Armature.create('hero');
    body.addDisplay(nested, 1);
    nested.getBone('arm').addDisplay(selfish, 0);
    assertEq(nested.getBone('arm').getDisplayManager().getDecorativeDisplayList().length, 2, 'nor through another');
    show(selfish);
    __bind.tick(2);
    assertEq(rgb(48, 16), GREEN, 'the rest still draws');
    assertEq(selfish.boundingBox().width, 32, 'the arm alone: the body shows nothing');
})();
