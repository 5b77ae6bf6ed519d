// What a script frees while a keyframe, a timeline or an action timeline still names it: the link
// reads null from then on, playing on writes to nothing freed, and a frame-event callback may free
// the action timeline, the timeline or the keyframe that called it.

// An action timeline that outlives the drains of a test; the test releases it.
function keptAction() {
    var action = vxs.ActionTimeline.create();
    action.retain();
    return action;
}

(function linksOfFreedObjectsReadNull() {
    var keeper = keptAction();
    var kept = vxs.Timeline.create();
    keeper.addTimeline(kept);

    // A keyframe held by a kept timeline, then given a timeline that goes.
    var frame = vxs.PositionFrame.create();
    kept.addFrame(frame);
    frame.setTimeline(vxs.Timeline.create());
    // A timeline filed in a second action timeline that goes.
    vxs.ActionTimeline.create().addTimeline(kept);
    // A node that goes while the timeline and its keyframes still move it.
    var node = new vx.Node();
    kept.setNode(node);
    __bind.drain();

    assertEq(frame.getTimeline(), null, 'the keyframe of a freed timeline');
    assertEq(kept.getActionTimeline(), null, 'the timeline of a freed action timeline');
    assertEq(kept.getNode(), null, 'a freed node');
    assertEq(frame.getNode(), null, 'the keyframe of a freed node');
    kept.gotoFrame(0);
    kept.stepToFrame(0);
    keeper.release();
})();

(function anEventFrameOfAFreedActionTimelineFiresNothing() {
    var keeper = keptAction();
    var fired = [];
    keeper.setFrameEventCallFunc(function (frame) { fired.push(frame.getEvent()); });
    ['kept', 'freed'].forEach(function (name) {
        var timeline = vxs.Timeline.create();
        keeper.addTimeline(timeline);
        var event = vxs.EventFrame.create();
        event.setEvent(name);
        timeline.addFrame(event);
        // The keyframe takes its action timeline when its node is set: here one that nothing keeps.
        if (name === 'freed') vxs.ActionTimeline.create().addTimeline(timeline);
        timeline.setNode(new vx.Node());
        __bind.drain();
        timeline.gotoFrame(0);
    });
    assertEq(fired, ['kept'], 'nothing fired through the freed action timeline');
    keeper.release();
})();

// A frame-event callback frees, as the row says, what called it; stepping goes on over what is left.
(function aFrameEventCallbackMayFreeItsOwners() {
    [
        ['releases the action timeline', function (c) { c.action.release(); c.released = true; }],
        ['removes the timeline', function (c) { c.action.removeTimeline(c.timeline); }],
        ['removes the keyframe', function (c) { c.timeline.removeFrame(c.frame); }],
        ['removes every keyframe', function (c) {
            c.timeline.getFrames().forEach(function (f) { c.timeline.removeFrame(f); });
        }],
    ].forEach(function (row) {
        var c = {action: keptAction(), timeline: vxs.Timeline.create(), released: false};
        var node = new vx.Node();
        node.retain();
        [[2, 'a'], [4, 'b'], [6, 'c']].forEach(function (e) {
            var frame = vxs.EventFrame.create();
            frame.setFrameIndex(e[0]);
            frame.setEvent(e[1]);
            c.timeline.addFrame(frame);
        });
        var position = vxs.PositionFrame.create();
        position.setFrameIndex(8);
        position.setPosition({x: 5, y: 6});
        var moves = vxs.Timeline.create();
        moves.addFrame(position);
        c.action.addTimeline(c.timeline);
        c.action.addTimeline(moves);
        c.timeline.setNode(node);
        moves.setNode(node);
        c.action.setDuration(10);
        var seen = [];
        c.action.setFrameEventCallFunc(function (frame) {
            seen.push(frame.getEvent());
            if (seen.length !== 1) return;
            c.frame = frame;
            row[1](c);
            __bind.drain();
            __bind.gc();
        });
        c.action.gotoFrameAndPlay(0, 10, false);
        __bind.drain();
        // One step over every event keyframe: the first fires, then the callback frees.
        c.action.step(5.5 / 60);
        assertEq(seen[0], 'a', row[0]);
        if (!c.released) {
            c.action.step(4 / 60);
            c.action.release();
        }
        node.release();
    });
})();

// A bone that its skeleton's registry does not hold (its name was taken) still names the skeleton
// as its root: once the skeleton is gone that reads null, and the bone changes nothing freed.
(function aBoneOutlivesItsSkeleton() {
    var skeleton = vxs.SkeletonNode.create();
    var first = vxs.BoneNode.create(), second = vxs.BoneNode.create();
    first.setName('arm');
    second.setName('arm');
    skeleton.addChild(first);
    skeleton.addChild(second);
    assert(second.getRootSkeletonNode() === skeleton && skeleton.getBoneNode('arm') === first, 'one registered');
    second.retain();
    __bind.drain();
    assertEq(second.getRootSkeletonNode(), null, 'the skeleton is gone');
    second.setVisible(false);
    second.setName('hand');
    second.release();
})();
