// The keyframes, timelines and action timelines of "vxs": every keyframe kind made and edited, the
// Frame placeholder constructor, timelines that move a node (read back from the frame), animation
// infos, and the frame-event and last-frame callbacks with their lifetimes.

var FRAME = 1 / 60;

// Starts the play head half a frame in, so that whole-frame steps never land on a frame's edge.
function settle(action) {
    action.step(0.5 * FRAME);
}

function advance(action, frames) {
    action.step(frames * FRAME);
}

(function keyframeKinds() {
    assertThrows(function () { new vxs.Frame(); },
                 'Constructor for the requested class is not available, please refer to the API reference.');
    this.initializing = true;
    var bare = new vxs.Frame();
    this.initializing = false;
    assert(bare instanceof vxs.Frame);
    assertThrows(function () { bare.getNode(); }, 'js_vexel_studio_Frame_getNode : Invalid Native Object');
    assertThrows(function () { bare.clone(); }, 'js_vexel_studio_Frame_clone : Invalid Native Object');
    assertEq(vxs.Frame.create, undefined, 'no create on the base class');

    // Class, setter, value given, getter, value read back.
    [
        ['VisibleFrame', 'setVisible', '', 'isVisible', false],
        ['VisibleFrame', 'setVisible', '0', 'isVisible', true],
        ['VisibleFrame', 'setVisible', {}, 'isVisible', true],
        ['TextureFrame', 'setTextureName', 'hero.png', 'getTextureName', 'hero.png'],
        ['RotationFrame', 'setRotation', '12.5', 'getRotation', 12.5],
        ['SkewFrame', 'setSkewX', 3, 'getSkewX', 3],
        ['RotationSkewFrame', 'setSkewY', -4, 'getSkewY', -4],
        ['PositionFrame', 'setPosition', {x: 3, y: -2}, 'getPosition', {x: 3, y: -2}],
        ['PositionFrame', 'setX', 7, 'getX', 7],
        ['ScaleFrame', 'setScaleY', 0.5, 'getScaleY', 0.5],
        ['AnchorPointFrame', 'setAnchorPoint', {x: 0, y: 1}, 'getAnchorPoint', {x: 0, y: 1}],
        ['InnerActionFrame', 'setSingleFrameIndex', 4, 'getSingleFrameIndex', 4],
        ['InnerActionFrame', 'setInnerActionType', 1, 'getInnerActionType', 1],
        ['InnerActionFrame', 'setEndFrameIndex', 9, 'getEndFrameIndex', 9],
        ['ColorFrame', 'setColor', {r: 300, g: 20, b: 30}, 'getColor', {r: 44, g: 20, b: 30}],
        ['AlphaFrame', 'setAlpha', 300, 'getAlpha', 44],
        ['AlphaFrame', 'setAlpha', -1, 'getAlpha', 255],
        ['AlphaFrame', 'setAlpha', 255.9, 'getAlpha', 255],
        ['EventFrame', 'setEvent', 5, 'getEvent', '5'],
        ['ZOrderFrame', 'setZOrder', -3, 'getZOrder', -3],
        ['BlendFuncFrame', 'setBlendFunc', {src: 1, dst: 771}, 'getBlendFunc', {src: 1, dst: 771}],
        ['PositionFrame', 'setFrameIndex', -3, 'getFrameIndex', 0],
        ['ScaleFrame', 'setFrameIndex', 4294967295, 'getFrameIndex', 4294967295],
        ['ScaleFrame', 'setTweenType', 2, 'getTweenType', 2],
        ['ScaleFrame', 'setTween', 0, 'isTween', false],
    ].forEach(function (row) {
        var cls = vxs[row[0]];
        [cls.create(), new cls()].forEach(function (frame) {
            assert(frame instanceof cls && frame instanceof vxs.Frame, row[0] + ' is a Frame');
            frame[row[1]](row[2]);
            assertEq(frame[row[3]](), row[4], row[0] + '.' + row[1] + '(' + JSON.stringify(row[2]) + ')');
        });
    });

    var scale = vxs.ScaleFrame.create();
    scale.setScale(2);
    assertEq([scale.getScaleX(), scale.getScaleY()], [2, 2], 'one value for both');
    var skew = vxs.RotationSkewFrame.create();
    assert(skew instanceof vxs.SkewFrame, 'a rotation skew is a skew');
    var rotation = vxs.RotationFrame.create();
    rotation.setRotation(8);
    var alpha = vxs.AlphaFrame.create();
    alpha.setAlpha(10);
    var position = vxs.PositionFrame.create();
    [
        [function () { rotation.setRotation('steep'); }, 'js_vexel_studio_RotationFrame_setRotation : Error processing arguments'],
        [function () { alpha.setAlpha(NaN); }, 'js_vexel_studio_AlphaFrame_setAlpha : Error processing arguments'],
        [function () { vxs.VisibleFrame.create().setVisible(); },
         'js_vexel_studio_VisibleFrame_setVisible : wrong number of arguments: 0, was expecting 1'],
        [function () { scale.setTween(); }, 'js_vexel_studio_Frame_setTween : wrong number of arguments: 0, was expecting 1'],
        [function () { vxs.PositionFrame.create(1); }, 'js_vexel_studio_PositionFrame_create : wrong number of arguments'],
        [function () { vxs.EventFrame.create(1); }, 'js_vexel_studio_EventFrame_create : wrong number of arguments'],
        [function () { position.setPosition(5); }, 'js_vexel_studio_PositionFrame_setPosition : Error processing arguments'],
        [function () { position.setNode(undefined); }, 'js_vexel_studio_Frame_setNode : Error processing arguments'],
        [function () { position.setNode(3); }, 'js_vexel_studio_Frame_setNode : Error processing arguments'],
        [function () { position.setNode({}); }, 'Invalid Native Object'],
        [function () { position.setTimeline({}); }, 'Invalid Native Object'],
    ].forEach(function (row, i) { assertThrows(row[0], row[1], 'row ' + i); });
    assertEq([rotation.getRotation(), alpha.getAlpha()], [8, 10], 'refused values leave the old ones');

    var node = new vx.Node();
    position.setNode(node);
    assert(position.getNode() === node);
    position.setNode(null);
    assertEq(position.getNode(), null, 'null detaches the node');
    var event = new vxs.EventFrame();
    assertEq(event.isEnterWhenPassed(), false, 'a constructed keyframe is not initialised');
    event.init();
    assertEq(event.isEnterWhenPassed(), true);
    event.setNode(node);
    assert(event.getNode() === node, 'an event keyframe in no timeline keeps its node');
    event.setEvent('hit');
    var copy = event.clone(), again = event.clone();
    assert(copy instanceof vxs.EventFrame && copy !== event && copy !== again, 'a new object of its own kind');
    assertEq(copy.getEvent(), 'hit');
    assertEq(copy.getTimeline(), null, 'in no timeline');
})();

(function timelinesMoveTheirNode() {
    var timeline = new vxs.Timeline();
    assertEq(timeline.getFrames(), [], 'no keyframes yet');
    var first = vxs.PositionFrame.create(), last = vxs.PositionFrame.create(), middle = vxs.PositionFrame.create();
    first.setPosition({x: 8, y: 8});
    last.setFrameIndex(10);
    last.setPosition({x: 48, y: 8});
    middle.setFrameIndex(5);
    middle.setPosition({x: 28, y: 40});
    timeline.addFrame(first);
    timeline.addFrame(last);
    timeline.insertFrame(middle, 1);
    var frames = timeline.getFrames();
    assert(frames[0] === first && frames[1] === middle && frames[2] === last, 'in index order');
    assert(frames !== timeline.getFrames(), 'a new array on each call');
    assert(middle.getTimeline() === timeline);
    [
        [function () { timeline.insertFrame(middle); }, 'js_vexel_studio_Timeline_insertFrame : wrong number of arguments: 1, was expecting 2'],
        [function () { timeline.insertFrame(vxs.AlphaFrame.create(), 4); }, 'js_vexel_studio_Timeline_insertFrame : Error processing arguments'],
        [function () { timeline.insertFrame(vxs.AlphaFrame.create(), -1); }, 'js_vexel_studio_Timeline_insertFrame : Error processing arguments'],
        [function () { timeline.insertFrame(null, 0); }, 'js_vexel_studio_Timeline_insertFrame : Error processing arguments'],
        [function () { timeline.addFrame(null); }, 'js_vexel_studio_Timeline_addFrame : Error processing arguments'],
        [function () { timeline.removeFrame(null); }, 'js_vexel_studio_Timeline_removeFrame : Error processing arguments'],
        [function () { vxs.Timeline.create(1); }, 'js_vexel_studio_Timeline_create : wrong number of arguments'],
    ].forEach(function (row, i) { assertThrows(row[0], row[1], 'row ' + i); });
    assertEq(timeline.getFrames().length, 3, 'refused keyframes are not added');

    timeline.setActionTag(12);
    var copy = timeline.clone();
    assertEq(copy.getActionTag(), 12);
    assertEq(copy.getFrames().length, 3, 'cloned keyframes');
    assert(copy.getFrames()[1] !== middle && copy.getFrames()[1] instanceof vxs.PositionFrame);
    timeline.removeFrame(middle);
    assertEq(timeline.getFrames().length, 2);
    assertEq(middle.getTimeline(), null);
    timeline.insertFrame(middle, 1);

    var dot = vx.LayerColor.create({r: 255, g: 255, b: 0, a: 255}, 4, 4);
    timeline.setNode(dot);
    assert(timeline.getNode() === dot && middle.getNode() === dot, 'the node reaches every keyframe');
    // The timeline lives on through the frames only while an action timeline holds it.
    var holder = vxs.ActionTimeline.create();
    holder.retain();
    holder.addTimeline(timeline);
    show(dot);
    timeline.gotoFrame(5);
    __bind.tick();
    assertEq(rgb(29, 41), [255, 255, 0], 'on the middle keyframe');
    timeline.gotoFrame(10);
    __bind.tick();
    assertEq(rgb(49, 9), [255, 255, 0], 'on the last keyframe');
    assertEq(rgb(29, 41), [0, 0, 0]);
    assertEq([dot.getPositionX(), dot.getPositionY()], [48, 8]);

    holder.release();

    var data = vxs.ActionTimelineData.create(7);
    assertEq(data.getActionTag(), 7);
    var bare = new vxs.ActionTimelineData();
    assertEq(bare.getActionTag(), 0, 'tag 0 when constructed');
    assertEq(bare.init(3), true);
    assertEq(bare.getActionTag(), 3);
    assertThrows(function () { vxs.ActionTimelineData.create(); },
                 'js_vexel_studio_ActionTimelineData_create : wrong number of arguments');
    assertThrows(function () { vxs.ActionTimelineData.create('seven'); },
                 'js_vexel_studio_ActionTimelineData_create : Error processing arguments');
})();

(function animationInfos() {
    var action = vxs.ActionTimeline.create();
    assert(action instanceof vx.Action && new vxs.ActionTimeline() instanceof vxs.ActionTimeline);
    assertEq(action.init(), true);
    action.addAnimationInfo({name: 'run', startIndex: 0, endIndex: 10});
    var info = action.getAnimationInfo('run');
    assertEq(Object.keys(info), ['name', 'startIndex', 'endIndex'], 'exactly the three, in order');
    assertEq(info, {name: 'run', startIndex: 0, endIndex: 10});
    assert(info !== action.getAnimationInfo('run'), 'a new object on each call');
    assertEq([action.isAnimationInfoExists('run'), action.isAnimationInfoExists('walk')], [true, false]);
    assertEq(action.getAnimationInfo('walk'), null, 'a name that is not registered');
    action.addAnimationInfo({name: 'run', startIndex: 3, endIndex: 4});
    assertEq(action.getAnimationInfo('run').startIndex, 0, 'the first info of a name stays');
    action.removeAnimationInfo('run');
    assertEq(action.isAnimationInfoExists('run'), false);

    [
        [{name: 'a', startIndex: '5', endIndex: 2.7}, {name: 'a', startIndex: 5, endIndex: 2}],
        [{name: 7, startIndex: -2.7, endIndex: 1e12}, {name: '7', startIndex: -2, endIndex: 2147483647}],
        [Object.create({name: 'inherited', startIndex: 1, endIndex: 2}), {name: 'inherited', startIndex: 1, endIndex: 2}],
    ].forEach(function (row) {
        action.addAnimationInfo(row[0]);
        assertEq(action.getAnimationInfo(row[1].name), row[1]);
    });
    [{name: 'x', startIndex: 0}, {startIndex: 0, endIndex: 1}, {name: 'x', startIndex: NaN, endIndex: 1}, null, 5,
     {name: true, startIndex: 0, endIndex: 1}].forEach(function (bad) {
        assertThrows(function () { action.addAnimationInfo(bad); },
                     'js_vexel_studio_ActionTimeline_addAnimationInfo : Error processing arguments', JSON.stringify(bad));
    });
    assertThrows(function () { action.addAnimationInfo({name: 'x', startIndex: {valueOf: function () { throw new Error('no'); }}, endIndex: 1}); },
                 'no', 'a throwing index');
    assertEq(action.isAnimationInfoExists('x'), false);
    assertThrows(function () { vxs.ActionTimeline.prototype.isAnimationInfoExists.call({}, 'a'); },
                 'js_vexel_studio_ActionTimeline_IsAnimationInfoExists : Invalid Native Object');
})();

(function playbackAndCallbacks() {
    var node = new vx.Node();
    var timeline = vxs.Timeline.create();
    [[3, 'step'], [6, 'hit'], [9, 'land']].forEach(function (e) {
        var frame = vxs.EventFrame.create();
        frame.setFrameIndex(e[0]);
        frame.setEvent(e[1]);
        timeline.addFrame(frame);
    });
    var action = vxs.ActionTimeline.create();
    action.addTimeline(timeline);
    assert(timeline.getActionTimeline() === action);
    assert(action.getTimelines()[0] === timeline);
    timeline.setNode(node);
    action.setDuration(12);
    action.addAnimationInfo({name: 'all', startIndex: 0, endIndex: 12});

    var events = [], ends = 0, seen = [];
    action.setFrameEventCallFunc(function (frame) {
        assert(this === action, 'this is the action timeline');
        assert(frame instanceof vxs.EventFrame && frame instanceof vxs.Frame);
        seen.push(frame);
        events.push(frame.getEvent());
        if (frame.getEvent() === 'hit') throw new Error('boom from the callback');
    });
    action.setLastFrameCallFunc(function () { ++ends; });
    action.play('all', false);
    assert(action.isPlaying());
    settle(action);
    __bind.log(true);
    advance(action, 4);
    advance(action, 3);
    assertEq(events, ['step', 'hit'], 'each event keyframe as the play head reaches it');
    assert(__bind.log().indexOf('boom from the callback') >= 0, 'a throwing callback is reported');
    advance(action, 3);
    assertEq(events, ['step', 'hit', 'land'], 'and called again at the next event keyframe');
    assertEq(action.getCurrentFrame(), 10);
    assertEq(ends, 0);
    advance(action, 2);
    assertEq(ends, 1, 'the last frame');
    assertEq(action.getCurrentFrame(), 12);

    // The same keyframe gives the same object each time round.
    action.gotoFrameAndPlay(0, 12, true);
    settle(action);
    advance(action, 4);
    assert(seen[seen.length - 1] === seen[0], 'one object per keyframe');

    // A second callback replaces the first; one that clears itself while it runs is safe.
    var second = 0;
    action.setFrameEventCallFunc(function () {
        ++second;
        action.setFrameEventCallFunc(null);
        __bind.gc();
    });
    var before = events.length;
    advance(action, 3);
    advance(action, 3);
    assertEq([events.length, second], [before, 1], 'the first never again, the second cleared itself');

    [null, undefined, 5, {}].forEach(function (v) { action.setFrameEventCallFunc(v); });
    action.setLastFrameCallFunc(function () { throw new Error('not called'); });
    action.clearLastFrameCallFunc();
    advance(action, 6);
    action.clearFrameEventCallFunc();

    action.setTimeSpeed(2);
    assertEq(action.getTimeSpeed(), 2);
    action.gotoFrameAndPause(2);
    assertEq([action.getCurrentFrame(), action.isPlaying()], [2, false]);
    action.resume();
    assert(action.isPlaying());
    action.pause();
    action.gotoFrameAndPlay(1, true);
    assertEq([action.getStartFrame(), action.getEndFrame()], [1, 12], 'ends at the duration');
    action.gotoFrameAndPlay(2, 8, 5, false);
    assertEq([action.getStartFrame(), action.getEndFrame(), action.getCurrentFrame()], [2, 8, 5]);
    action.setCurrentFrame(11);
    assertEq(action.getCurrentFrame(), 5, 'outside the range: unchanged');
    action.play('none', true);
    assertEq(action.getStartFrame(), 2, 'an unknown animation does nothing');

    [
        [function () { action.play('all'); }, 'js_vexel_studio_ActionTimeline_play : wrong number of arguments: 1, was expecting 2'],
        [function () { action.setFrameEventCallFunc(); },
         'js_vexel_studio_ActionTimeline_setFrameEventCallFunc : wrong number of arguments: 0, was expecting 1'],
        [function () { action.gotoFrameAndPlay(); }, 'js_vexel_studio_ActionTimeline_gotoFrameAndPlay : wrong number of arguments'],
        [function () { action.gotoFrameAndPlay(1, 2, 3, 4, 5); }, 'js_vexel_studio_ActionTimeline_gotoFrameAndPlay : wrong number of arguments'],
        [function () { action.gotoFrameAndPlay('soon'); }, 'js_vexel_studio_ActionTimeline_gotoFrameAndPlay : wrong number of arguments'],
        [function () { action.setTimeSpeed('fast'); }, 'js_vexel_studio_ActionTimeline_setTimeSpeed : Error processing arguments'],
        [function () { action.addTimeline(null); }, 'js_vexel_studio_ActionTimeline_addTimeline : Error processing arguments'],
        [function () { action.removeTimeline(null); }, 'js_vexel_studio_ActionTimeline_removeTimeline : Error processing arguments'],
        [function () { vxs.ActionTimeline.create(0); }, 'js_vexel_studio_ActionTimeline_create : wrong number of arguments'],
    ].forEach(function (row, i) { assertThrows(row[0], row[1], 'row ' + i); });

    var copy = action.clone();
    assert(copy instanceof vxs.ActionTimeline && copy !== action, 'a clone through vx.Action');
    action.removeTimeline(timeline);
    assertEq(action.getTimelines(), []);
    assertEq(timeline.getActionTimeline(), null);
})();

(function aTimelineRunsOnItsNode() {
    // A node run by the action timeline, found through its action tag, moved frame by frame.
    var dot = vx.LayerColor.create({r: 0, g: 255, b: 255, a: 255}, 4, 4);
    var tag = vxs.ComExtensionData.create();
    tag.setActionTag(21);
    dot.addComponent(tag);
    var timeline = vxs.Timeline.create();
    timeline.setActionTag(21);
    var from = vxs.PositionFrame.create(), to = vxs.PositionFrame.create();
    from.setPosition({x: 4, y: 4});
    to.setFrameIndex(2);
    to.setPosition({x: 40, y: 40});
    timeline.addFrame(from);
    timeline.addFrame(to);
    var action = vxs.ActionTimeline.create();
    action.addTimeline(timeline);
    action.setDuration(2);
    var ends = 0;
    action.setLastFrameCallFunc(function () { ++ends; });
    var layer = new vx.Node();
    layer.addChild(dot);
    layer.runAction(action);
    assert(timeline.getNode() === dot, 'bound by the tag');
    show(layer);
    action.gotoFrameAndPause(2);
    __bind.tick();
    assertEq(rgb(41, 41), [0, 255, 255], 'moved to the last keyframe');
    assertEq(rgb(5, 5), [0, 0, 0]);
    action.gotoFrameAndPause(0);
    __bind.tick();
    assertEq(rgb(5, 5), [0, 255, 255], 'and back');
})();
