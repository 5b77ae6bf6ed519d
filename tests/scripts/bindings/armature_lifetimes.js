// What a script frees while an armature still uses it: a bone's current display that no list holds
// any more, the movement being played when its animation data goes, and a bone that a frame event
// waiting for delivery names. The fixture's "hero" has a red body at (16, 16) and its arm at
// (48, 16) showing green, or blue as its second display.

var manager = vxs.ArmatureDataManager.getInstance();
manager.addArmatureFileInfo('hero_armature.json');

// show(node) and rgb(x, y) come from frame_helpers.js.
var RED = [255, 0, 0], GREEN = [0, 255, 0], BLUE = [0, 0, 255];

// A display entry that the manager's list no longer holds is no longer its current display; the
// armature draws on over it, and the next change of display starts from none.
(function theCurrentDisplayGoesWithItsEntry() {
    [
        // Name, what the script does, whether the arm's manager still serves the arm afterwards.
        ['the list emptied', function (displays) { displays.initDisplayList(null); }, true],
        ['the manager given another bone', function (displays) { displays.init(vxs.Bone.create('other')); }, false],
        ['the manager given another bone, then a display made current', function (displays) {
            displays.init(vxs.Bone.create('other'));
            displays.setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create());
        }, false],
        ['the shown entry removed once an earlier one went', function (displays) {
            displays.removeDisplay(0);
            displays.removeDisplay(0);
        }, true],
        ['an entry that no list holds made current', function (displays) {
            displays.setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create());
        }, true],
    ].forEach(function (row) {
        var armature = vxs.Armature.create('hero');
        show(armature);
        var arm = armature.getBone('arm');
        var displays = arm.getDisplayManager();
        displays.changeDisplayWithIndex(1, true);
        __bind.tick();
        assertEq(rgb(48, 16), BLUE, row[0] + ': the second display shows');
        row[1](displays);
        __bind.drain();
        assertEq(displays.getCurrentDecorativeDisplay(), null, row[0]);
        assertEq(arm.getColliderDetector(), null, row[0] + ': no detector of a freed display');
        armature.setPosition(1, 0);
        __bind.tick();
        armature.setPosition(0, 0);
        __bind.tick();
        assertEq(rgb(16, 16), RED, row[0] + ': the body still draws');
        if (!row[2]) return;
        displays.addDisplay(vxs.Skin.createWithSpriteFrameName('green.png'), 0);
        displays.changeDisplayWithIndex(0, true);
        assert(displays.getCurrentDecorativeDisplay() === displays.getDecorativeDisplayByIndex(0), row[0] + ': shown again');
        __bind.tick();
        assertEq(rgb(48, 16), GREEN, row[0] + ': and drawn');
    });
})();

// The armature's movement and its bones' tracks belong to the animation data: once that is replaced
// and the registry lets it go, the playing movement stops moving the bones, and nothing reads it.
(function theMovementGoesWithItsAnimationData() {
    var armature = vxs.Armature.create('hero');
    show(armature);
    var animation = armature.getAnimation();
    animation.play('walk');
    __bind.tick(2);
    assertEq(rgb(48, 16), GREEN, 'walking, before frame 5');
    animation.setAnimationData(vxs.AnimationData.create());
    manager.removeAnimationData('hero');
    __bind.drain();
    assertEq(manager.getAnimationData('hero'), null, 'gone from the registry');
    __bind.tick(6);
    assertEq([rgb(16, 16), rgb(48, 16)], [RED, GREEN], 'the pose stays where the movement left it');
    animation.gotoAndPlay(3);
    animation.setSpeedScale(2);
    __bind.tick();
    assertEq(animation.getMovementCount(), 0, 'the new data has no movement');
})();

// A frame event waits for the next update when it is raised while events are delivered (a listener
// that updates the armature); a listener that then removes the bone it names frees the bone before
// that update. The event of a bone that went is not delivered; the other bones' still are.
(function aQueuedFrameEventOfABoneThatWentIsDropped() {
    // The test before let the animation data go.
    manager.removeArmatureFileInfo('hero_armature.json');
    manager.addArmatureFileInfo('hero_armature.json');
    var armature = vxs.Armature.create('hero');
    show(armature);
    var animation = armature.getAnimation();
    var events = [];
    var removed = false;
    animation.setFrameEventCallFunc(function (bone, name) { events.push(name + ' ' + (bone ? bone.getName() : null)); });
    animation.setMovementEventCallFunc(function () {
        if (removed) return;
        removed = true;
        // Past the arm's frame 5 ("swap") and the body's loop back to frame 0 ("step").
        armature.update(0.2);
        armature.removeBone(armature.getBone('arm'), true);
        __bind.gc();
    });
    animation.play('walk');
    for (var i = 0; i < 30 && !removed; ++i) __bind.tick();
    assert(removed, 'the movement started');
    __bind.drain();
    __bind.gc();
    __bind.tick(2);
    assertEq(armature.getBone('arm'), null, 'the arm went');
    assertEq(events.filter(function (e) { return e.indexOf('swap') === 0; }), [], 'the arm\'s event went with it');
    assert(events.indexOf('step body') >= 0, 'the body\'s events are delivered: ' + events.join(', '));
})();
