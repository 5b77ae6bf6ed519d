// Keyframes, timelines and event frames asked for what owned them after it was freed, and a
// frame-event callback that frees its owner inside stepToFrame: each answers null or is refused.
var S = new vx.Scene();
__fz.runScene(S);

// A frame ends, and what only a dropped script object held is collected.
function letGo() {
    __fz.tick(1);
    __fz.gc();
    __fz.tick(1);
}

// A frame the script holds, in a timeline the engine frees at the end of the frame.
var frame = keyframe('EventFrame', true);
vxs.Timeline.create().addFrame(frame);
letGo();
T(function () { frame.getTimeline(); });

// A timeline the script holds, in an action timeline that is freed.
var line = timeline(null, true);
vxs.ActionTimeline.create().addTimeline(line);
letGo();
T(function () { line.getActionTimeline(); });

// A keyframe and a timeline whose node was freed.
var moved = keyframe('PositionFrame', true);
moved.setNode(vx.Node.create());
var orphan = timeline(vx.Node.create(), true);
letGo();
T(function () { moved.getNode(); });
T(function () { orphan.getNode(); });
T(function () { orphan.gotoFrame(5); });
T(function () { orphan.stepToFrame(6); });

// An event frame after its action timeline was freed.
var event = keyframe('EventFrame', true);
var holder = timeline(null, false);
holder.addFrame(event);
var action = vxs.ActionTimeline.create();
action.addTimeline(holder);
letGo();
T(function () { event.getTimeline().getActionTimeline(); });
T(function () { event.clone(); });

// A frame-event callback that frees what owns it while it steps.
var owner = actionTimeline(true);
var steps = timeline(null, true);
owner.addTimeline(steps);
owner.setFrameEventCallFunc(function () {
    owner.removeTimeline(steps);
    letGo(steps);
    letGo(owner);
    __fz.gc();
});
T(function () { steps.stepToFrame(3); });
T(function () { owner.gotoFrameAndPlay(0, false); owner.step(0.2); });
__fz.tick(2);
__fz.done();
