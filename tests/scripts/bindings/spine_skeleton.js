// sp.Skeleton and sp.SkeletonAnimation from script: made from a skeleton file and its atlas, with
// animations set and queued, listeners called with snapshots, and the hand-written look-ups.

(function classesAndConstructors() {
    assert(sp.SkeletonAnimation.extend === vx.Class.extend, 'the animation node is extendable');
    assertEq(sp.Skeleton.extend, undefined);
    var skeleton = new sp.Skeleton('hero.json', 'hero.atlas');
    assert(skeleton instanceof sp.Skeleton && skeleton instanceof vx.Node);
    assertEq(skeleton.getSkeleton().boneCount, 6);
    assertEq(skeleton.getSkeleton().slotCount, 6);
    assert(new sp.Skeleton() instanceof sp.Skeleton, 'no arguments');
    assertThrows(function () { new sp.Skeleton('hero.json'); },
                 'js_vexel_spine_SkeletonRenderer_constructor : wrong number of arguments');
    assertThrows(function () { sp.Skeleton.create('hero.json'); },
                 'js_vexel_spine_SkeletonRenderer_createWithFile : wrong number of arguments');
    assertEq(sp.Skeleton.create('missing.json', 'hero.atlas'), null, 'a file that does not load');
    var half = sp.SkeletonAnimation.create('hero.json', 'hero.atlas', 0.5);
    assert(half instanceof sp.SkeletonAnimation);
    assertEq(half.findBone('torso').data.y, 4, 'read with scale 0.5');
    assertThrows(function () { skeleton.initWithData(1); },
                 'js_vexel_spine_SkeletonRenderer_initWithData : Error processing arguments');
    assertThrows(function () { skeleton.initWithData(); },
                 'js_vexel_spine_SkeletonRenderer_initWithData : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { skeleton.setTimeScale(NaN); },
                 'js_vexel_spine_SkeletonRenderer_setTimeScale : Error processing arguments');
    skeleton.setTimeScale(2);
    assertEq(skeleton.getTimeScale(), 2);
    assertEq(skeleton.setSkin('red'), true);
    assertEq(skeleton.setSkin('nobody'), false);
    assertThrows(function () { skeleton.setSkin({}); }, 'js_vexel_spine_SkeletonRenderer_setSkin : wrong number of arguments');
    assertEq(skeleton.setAttachment('head', 'face'), true);
    assertThrows(function () { skeleton.setAttachment('head'); },
                 'js_vexel_spine_SkeletonRenderer_setAttachment : wrong number of arguments');
    skeleton.setDebugSolots(true);
    assertEq(skeleton.getDebugSlotsEnabled(), true, 'the same flag as setDebugSlotsEnabled');
    skeleton.setDebugBones(1);
    assertEq(skeleton.getDebugBonesEnabled(), true);
})();

(function lookUps() {
    var node = new sp.SkeletonAnimation('hero.json', 'hero.atlas');
    var root = node.findBone('root');
    assert(root && root.parent === undefined && root.data.parent === undefined, 'the root has no parent');
    var hand = node.findBone('hand');
    assertEq([hand.data.name, hand.parent.data.name, hand.parent.parent.data.name], ['hand', 'arm', 'torso']);
    assertEq(node.findBone('nobody'), null);
    hand.x = 500;
    assertEq(node.findBone('hand').x, 6, 'a snapshot moves nothing');
    var body = node.findSlot('body');
    assertEq(body.data.name, 'body');
    assertEq(node.findSlot('nobody'), null);
    assertEq(node.getAttachment('head', 'face').name, 'face');
    assertEq(node.getAttachment('head', 'nothing'), null);
    assertThrows(function () { node.getAttachment('head'); }, 'wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { sp.Skeleton.prototype.findSlot.call({}, 'body'); }, 'Invalid Native Object');
    assertThrows(function () { node.findBone({}); }, 'Error processing arguments');
})();

(function tracks() {
    var node = new sp.SkeletonAnimation('hero.json', 'hero.atlas');
    assertEq(node.getCurrent(), null, 'never played');
    var entry = node.setAnimation(0, 'walk', true);
    assertEq(entry.animation.name, 'walk');
    assertEq(node.getCurrent(0).animation.name, 'walk');
    // Queued behind a playing entry without a delay, it starts where that one ends.
    assert(node.addAnimation(0, 'idle', false).delay > 0, 'after the walk');
    assertEq(node.addAnimation(2, 'idle', false).delay, 0, 'on an empty track at once');
    assertEq(node.getCurrent(0).next.animation.name, 'idle', 'queued behind');
    assertEq(node.addAnimation(1, 'idle', false, 1.5).delay, 1.5);
    assertEq(node.setAnimation(0, 'nothing', true), null);
    assertEq(node.getCurrent(7), null, 'a track out of range');
    // Negative track indexes name no track.
    assertThrows(function () { node.setAnimation(-1, 'walk', true); }, 'Error processing arguments');
    assertThrows(function () { node.getCurrent(-1); }, 'Error processing arguments');
    assertThrows(function () { node.addAnimation(0, 'idle'); }, 'wrong number of arguments: 2, was expecting 3');
    assertEq(node.getState().trackCount >= 1, true);
    node.clearTrack();
    assertEq(node.getCurrent(0), null, 'cleared');
    assertThrows(function () { node.clearTrack(0, 1); },
                 'js_vexel_spine_SkeletonAnimation_clearTrack : wrong number of arguments: 2, was expecting 0');
    node.clearTracks();
})();

(function listeners() {
    var node = new sp.SkeletonAnimation('hero.json', 'hero.atlas');
    var calls = [];
    node.setStartListener(function (track) { calls.push(['start', track]); });
    node.setEventListener(function (track, event) {
        assert(this === node, 'this is the skeleton');
        calls.push(['event', track, event.data.name, event.intValue]);
    });
    node.setCompleteListener(function (track, loops) { calls.push(['complete', track, loops]); });
    node.setAnimation(0, 'walk', true);
    node.update(0.6);
    assertEq(calls[0], ['start', 0]);
    assertEq(calls[1], ['event', 0, 'step', 3], 'the event snapshot, with its data default');
    node.setStartListener(null);
    node.setAnimation(0, 'walk', true);
    var before = calls.length;
    node.update(0.01);
    assert(!calls.slice(before).some(function (c) { return c[0] === 'start'; }), 'a removed listener is not called');
    assertThrows(function () { node.setEventListener(); },
                 'js_vexel_spine_SkeletonAnimation_setEventListener : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { node.setTrackStartListener(null, function () {}); },
                 'js_vexel_spine_SkeletonAnimation_setTrackStartListener : Error processing arguments');
    assertThrows(function () { node.onAnimationStateEvent(0, 0, null, 0); },
                 'js_vexel_spine_SkeletonAnimation_onAnimationStateEvent : Error processing arguments');
    // A listener that throws is reported and the animation goes on.
    node.setEventListener(function () { throw new Error('listener fault'); });
    node.update(1.5);
    node.setCompleteListener(null);
    node.setEventListener(null);
})();

(function subclassing() {
    var Hero = sp.SkeletonAnimation.extend({
        ctor: function () {
            this._super();
            this.initWithFile('hero.json', 'hero.atlas');
        }
    });
    var hero = new Hero();
    assertEq(hero.findBone('torso').data.name, 'torso', 'the subclass instance holds its own native');
    assertEq(hero.setAnimation(0, 'idle', false).animation.name, 'idle');
})();
