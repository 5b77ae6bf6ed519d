// The interval actions: each made by its creators and its initialiser, then run by hand or on a
// node of a running scene.

var EPSILON = Math.pow(2, -23);

function near(actual, expected, message) {
    if (Math.abs(actual - expected) > 1e-3) fail((message ? message + ': ' : '') + 'got ' + actual + ', expected ' + expected);
}

// Starts the action on a new node (prepared by `setup`), runs it to its end and hands back the node.
function runToEnd(action, setup) {
    var node = vx.Node.create();
    if (setup) setup(node);
    action.startWithTarget(node);
    action.update(1);
    return node;
}

(function theClassChain() {
    var chains = [
        [vx.MoveTo, [vx.MoveBy, vx.ActionInterval, vx.FiniteTimeAction, vx.Action]],
        [vx.ScaleBy, [vx.ScaleTo]], [vx.SkewBy, [vx.SkewTo]], [vx.JumpTo, [vx.JumpBy]],
        [vx.BezierTo, [vx.BezierBy]], [vx.FadeIn, [vx.FadeTo]], [vx.FadeOut, [vx.FadeTo]],
    ];
    chains.forEach(function (c) {
        var object = new c[0]();
        c[1].forEach(function (parent) { assert(object instanceof parent, c[0].name + ' under ' + parent.name); });
    });
    assert(vx.ScaleBy.prototype.initWithDuration === vx.ScaleTo.prototype.initWithDuration, 'inherited wrapper');
    assert(!vx.ScaleBy.prototype.hasOwnProperty('initWithDuration'));
    assertEq(typeof vx.TargetedAction.extend, 'function');
    assertEq(typeof vx.ActionFloat.extend, 'function');
})();

(function motionForms() {
    // [action, what the node shows at the end]
    var pos = function (n) { return n.getPosition3D(); };
    var rot = function (n) { return [n.getRotationX(), n.getRotationY()]; };
    var scale = function (n) { return [n.getScaleX(), n.getScaleY(), n.getScaleZ()]; };
    var cases = [
        [vx.MoveBy.create(1, {x: 10, y: 20}), pos, {x: 10, y: 20, z: 0}],
        [vx.MoveBy.create(1, {x: 10, y: 20, z: 5}), pos, {x: 10, y: 20, z: 5}],
        [vx.MoveTo.create(1, {x: -4, y: 6}), pos, {x: -4, y: 6, z: 0}],
        [vx.RotateBy.create(1, 90), rot, [90, 90]],
        [vx.RotateBy.create(1, '45'), rot, [45, 45]],
        [vx.RotateBy.create(1, 90, 45), rot, [90, 45]],
        [vx.RotateTo.create(1, 90), rot, [90, 90]],
        [vx.RotateTo.create(1, 30, 60), rot, [30, 60]],
        [vx.ScaleTo.create(1, 2), scale, [2, 2, 2]],
        [vx.ScaleTo.create(1, 2, 3), scale, [2, 3, 1]],
        [vx.ScaleTo.create(1, 2, 3, 4), scale, [2, 3, 4]],
        [vx.ScaleBy.create(1, 3), scale, [3, 3, 3]],
        [vx.SkewTo.create(1, 10, 20), function (n) { return [n.getSkewX(), n.getSkewY()]; }, [10, 20]],
        [vx.JumpBy.create(1, {x: 30, y: 0}, 10, 2), function (n) { return n.getPosition(); }, {x: 30, y: 0}],
    ];
    cases.forEach(function (c, i) {
        assert(c[0], 'case ' + i + ' was made');
        assertEq(c[1](runToEnd(c[0])), c[2], 'case ' + i);
    });
    var r3 = vx.RotateBy.create(1, {x: 0, y: 0, z: 90});
    assert(r3 instanceof vx.RotateBy);
    assertEq(runToEnd(r3).getRotation3D().z, 90, 'a 3D rotation');

    var init = [
        [new vx.MoveBy(), [1, {x: 1, y: 2}], pos, {x: 1, y: 2, z: 0}],
        [new vx.RotateBy(), [1, 90], rot, [90, 90]],
        [new vx.RotateTo(), [1, 10, 20], rot, [10, 20]],
        [new vx.ScaleBy(), [1, 2, 3], scale, [2, 3, 1]],
        [new vx.JumpTo(), [1, {x: 5, y: 5}, 3, 1], function (n) { return n.getPosition(); }, {x: 5, y: 5}],
    ];
    init.forEach(function (c, i) {
        assertEq(c[0].initWithDuration.apply(c[0], c[1]), true, 'init ' + i);
        assertEq(c[2](runToEnd(c[0])), c[3], 'init ' + i);
    });

    var fails = [
        [function () { vx.MoveBy.create(1, 5); }, 'js_vexel_MoveBy_create : wrong number of arguments'],
        [function () { new vx.RotateTo().initWithDuration(1, 90); }, 'js_vexel_RotateTo_initWithDuration : wrong number of arguments'],
        [function () { vx.ScaleBy.create(1, 2, 3, 4, 5); }, 'js_vexel_ScaleBy_create : wrong number of arguments'],
        [function () { vx.ScaleTo.create(1, 'x'); }, 'js_vexel_ScaleTo_create : wrong number of arguments'],
        [function () { vx.SkewTo.create(1, 2); }, 'js_vexel_SkewTo_create : wrong number of arguments'],
        [function () { new vx.SkewTo().initWithDuration(1, 2); },
         'js_vexel_SkewTo_initWithDuration : wrong number of arguments: 2, was expecting 3'],
        [function () { vx.DelayTime.create(NaN); }, 'js_vexel_DelayTime_create : Error processing arguments'],
        [function () { vx.JumpBy.create(1, 5, 10, 2); }, 'js_vexel_JumpBy_create : Error processing arguments'],
    ];
    fails.forEach(function (c) { assertThrows(c[0], c[1]); });
    // A repeat of an action that takes no time runs all its times in one frame: a billion are refused.
    assertEq(vx.Repeat.create(vx.CallFunc.create(function () {}), 1e9), null);
    assertEq(vx.Repeat.create(vx.DelayTime.create(1), 4294967295), null);
})();

(function colourAndDurationNarrowing() {
    var opacity = function (n) { return n.getOpacity(); };
    var colour = function (n) { return n.getColor(); };
    var white = function (n) { assertEq(n.getColor(), {r: 255, g: 255, b: 255}, "a new node is white"); };
    var cases = [
        [vx.FadeTo.create(1, 300), opacity, 44],
        [vx.FadeTo.create(1, -1), opacity, 255],
        [vx.FadeOut.create(1), opacity, 0],
        [vx.TintTo.create(1, 255, 0, 0), colour, {r: 255, g: 0, b: 0}],
        [vx.TintTo.create(1, {r: 255, g: 0, b: 0}), colour, {r: 255, g: 0, b: 0}],
        [vx.TintTo.create(1, 300, 0, 0), colour, {r: 44, g: 0, b: 0}],
    ];
    cases.forEach(function (c, i) { assertEq(c[1](runToEnd(c[0], white)), c[2], 'case ' + i); });
    // Offsets keep their low 16 bits, signed: 65526 is -10 and 65536 is 0.
    var tinted = runToEnd(vx.TintBy.create(1, 65526, -100, 65536), white);
    assertEq(tinted.getColor(), {r: 245, g: 155, b: 255});
    assertEq(vx.DelayTime.create(0).getDuration(), EPSILON, 'a zero duration becomes the smallest float step');
    assert(vx.DelayTime.create(2) instanceof vx.DelayTime);
    var blink = vx.Blink.create(1, 3);
    assertEq(runToEnd(blink).isVisible(), true);
    var d = vx.DelayTime.create(1);
    d.setAmplitudeRate(5);
    assertEq(d.getAmplitudeRate(), 0);
    assertEq(new vx.DelayTime().initWithDuration(3), true, 'DelayTime uses the ActionInterval initialiser');
})();

(function compositesKeepTheirInnerObjects() {
    var a = vx.MoveBy.create(1, {x: 10, y: 0});
    var r = vx.Repeat.create(a, 3);
    assert(r.getInnerAction() === a, 'the very object');
    assertEq(r.getDuration(), 3);
    var copy = r.clone();
    assert(copy instanceof vx.Repeat && copy.getInnerAction() instanceof vx.MoveBy && copy.getInnerAction() !== a);
    assertEq(runToEnd(r).getPositionX(), 30);
    var f = vx.RepeatForever.create(vx.RotateBy.create(1, 10));
    assert(f.getInnerAction() instanceof vx.RotateBy);
    var b = vx.RotateBy.create(1, 5);
    f.setInnerAction(b);
    assert(f.getInnerAction() === b);

    var seq = new vx.Sequence();
    assertEq(seq.initWithTwoActions(vx.MoveBy.create(1, {x: 10, y: 0}), vx.MoveBy.create(1, {x: 0, y: 5})), true);
    assertEq(seq.getDuration(), 2);
    assertEq(runToEnd(seq).getPosition(), {x: 10, y: 5});
    var spawn = new vx.Spawn();
    assertEq(spawn.initWithTwoActions(vx.MoveBy.create(2, {x: 10, y: 0}), vx.RotateBy.create(1, 90)), true);
    assertEq(spawn.getDuration(), 2);
    var spun = runToEnd(spawn);
    assertEq([spun.getPositionX(), spun.getRotation()], [10, 90]);

    var t = vx.ReverseTime.create(a);
    assertEq(t.getDuration(), a.getDuration());
    var n = vx.Node.create();
    t.startWithTarget(n);
    a.startWithTarget(n);
    t.update(0.5);
    assertEq(a.getTarget(), n, 'the reversed copy leaves a alone');
    var own = new vx.ReverseTime();
    assertEq(own.initWithAction(a), true);
    own.startWithTarget(n);
    own.stop();
    assertEq(a.getTarget(), null, 'initWithAction runs a itself');

    var fails = [
        [function () { vx.Repeat.create(null, 2); }, 'js_vexel_Repeat_create : Error processing arguments'],
        [function () { vx.RepeatForever.create(null); }, 'js_vexel_RepeatForever_create : Error processing arguments'],
        [function () { vx.ReverseTime.create(null); }, 'js_vexel_ReverseTime_create : Error processing arguments'],
        [function () { seq.initWithTwoActions(a, null); }, 'js_vexel_Sequence_initWithTwoActions : Error processing arguments'],
        [function () { vx.TargetedAction.create(null, null); }, 'js_vexel_TargetedAction_create : Error processing arguments'],
        [function () { vx.Animate.create(null); }, 'js_vexel_Animate_create : Error processing arguments'],
        [function () { new vx.Animate().getAnimation(1); }, 'js_vexel_Animate_getAnimation : wrong number of arguments'],
        [function () { vx.Repeat.create(a); }, 'js_vexel_Repeat_create : wrong number of arguments'],
    ];
    fails.forEach(function (c) { assertThrows(c[0], c[1]); });

    // Made by a constructor and never initialised, or emptied: they copy nothing and run on nothing.
    [new vx.Sequence(), new vx.Spawn(), new vx.Repeat(), new vx.RepeatForever(), new vx.ReverseTime(),
     new vx.TargetedAction(), new vx.Animate()].forEach(function (empty) {
        assertEq(empty.clone(), null);
        assertEq(empty.reverse(), null);
        runToEnd(empty);
        empty.step(0.1);
        empty.stop();
    });
    var emptied = vx.Repeat.create(vx.DelayTime.create(1), 2);
    emptied.setInnerAction(null);
    assertEq(emptied.getInnerAction(), null);
    runToEnd(emptied);
    assertEq(emptied.isDone(), true);
})();

(function targetedActions() {
    var node = vx.Node.create();
    var move = vx.MoveBy.create(1, {x: 7, y: 0});
    var t = vx.TargetedAction.create(null, move);
    assertEq(t.getForcedTarget(), null);
    t.setForcedTarget(node);
    assert(t.getForcedTarget() === node);
    runToEnd(t);
    assertEq(node.getPositionX(), 7, 'the forced target moves, not the node it runs on');
    assertThrows(function () { t.getForcedTarget(1); }, 'js_vexel_TargetedAction_getForcedTarget : wrong number of arguments');

    var s = new vx.TargetedAction();
    assertThrows(function () { s.ctor(); }, 'js_vexel_TargetedAction_ctor : the object already has a native object');
    assertEq(s.initWithTarget(node, vx.MoveBy.create(1, {x: 1, y: 0})), true);
    assert(s.getForcedTarget() === node);
})();

(function actionFloatReportsEachUpdate() {
    var values = [];
    var self = null;
    var af = vx.ActionFloat.create(1, 0, 10, function (v) { self = this; values.push(v); return 'ignored'; });
    assert(af instanceof vx.ActionFloat);
    assert(self === null, 'not called before it runs');
    var scene = vx.Scene.create();
    var node = vx.Node.create();
    scene.addChild(node);
    node.runAction(af);
    // A second one whose function throws: reported on every call, and it still finishes.
    var thrown = 0;
    var bad = vx.ActionFloat.create(0.1, 0, 1, function () { ++thrown; throw new Error('float callback failed'); });
    node.runAction(bad);
    var silent = vx.ActionFloat.create(0.1, 0, 1, 5);
    node.runAction(silent);
    __bind.log(true);
    __bind.runScene(scene);
    __bind.tick(70);
    assert(self === vx.ActionFloat, 'the callback\'s this is the object create was called on');
    assert(values.length > 50, 'one value per update: ' + values.length);
    assertEq(values[values.length - 1], 10, 'ends with `to`');
    for (var i = 1; i < values.length; ++i) assert(values[i] >= values[i - 1], 'rising');
    assert(thrown >= 2, 'called on every update');
    var reports = __bind.log().split('float callback failed').length - 1;
    assertEq(reports, thrown, 'each throw is reported once');
    assertEq(node.getNumberOfRunningActions(), 0, 'all three finished');

    var own = new vx.ActionFloat();
    var got = [];
    assertEq(own.initWithDuration(1, 5, 1, function (v) { got.push(this === own); }), true);
    own.startWithTarget(null);
    own.update(1);
    assertEq(got, [true], 'this is the action itself for initWithDuration');
    var copy = own.clone();
    copy.startWithTarget(null);
    copy.update(0);
    assertEq(got.length, 2, 'a clone keeps the callback');
})();

(function longListsAndNesting() {
    // A list of many steps runs to its end on a node of a running scene; past the limit on one
    // list's actions, the list is refused with one line and nothing is made.
    var scene = vx.Scene.create();
    var node = vx.Node.create();
    scene.addChild(node);
    var steps = [];
    for (var i = 0; i < 100000; ++i) steps.push(vx.MoveBy.create(0.001, {x: 1, y: 0}));
    var long = vx.Sequence.create(steps);
    assert(long instanceof vx.Sequence);
    near(long.getDuration(), 100, 0.01);
    var other = vx.Node.create();
    scene.addChild(other);
    other.runAction(vx.Sequence.create(long.clone(), long.reverse()));
    node.runAction(long);
    __bind.runScene(scene);
    __bind.tick(2);
    assert(node.getPositionX() > 0 && other.getPositionX() > 0, 'moving');
    node.stopAllActions();
    other.removeFromParent();

    __bind.log(true);
    var tooMany = new Array(262145);
    assertEq(vx.Sequence.create(tooMany), null);
    assertEq(vx.Spawn.create(tooMany), null);
    var lines = __bind.log(true);
    assertEq(lines, 'Sequence.create: actions 262145 is over the limit of 262144\n' +
                    'Spawn.create: actions 262145 is over the limit of 262144\n');

    // Nested by hand past its limit, or into itself: refused with a line each, the action kept.
    var nested = vx.DelayTime.create(0.001);
    for (var level = 1; level < 1024; ++level) nested = vx.Sequence.create(nested, vx.DelayTime.create(0.001));
    assertEq(__bind.log(true), '');
    var deeper = vx.Repeat.create(nested, 2);
    assertEq(deeper, null);
    var repeat = vx.Repeat.create(vx.DelayTime.create(1), 2);
    var outer = vx.Sequence.create(repeat, vx.DelayTime.create(1));
    repeat.setInnerAction(outer);
    assert(repeat.getInnerAction() instanceof vx.DelayTime, 'a repeat does not come to hold itself');
    var seq = vx.Sequence.create(vx.DelayTime.create(1), vx.DelayTime.create(1));
    assertEq(seq.initWithTwoActions(seq, vx.DelayTime.create(1)), false);
    lines = __bind.log(true).split('\n').filter(function (l) { return l; });
    assertEq(lines.length, 3, lines.join(' | '));

    // Every action with an inner action refuses itself, or one that holds it, through its setter or
    // a second initialiser; each still runs what it held. (A speed is no interval: nothing holds one.)
    var held = [];
    var makers = {RepeatForever: function (a) { return vx.RepeatForever.create(a); },
                  Repeat: function (a) { return vx.Repeat.create(a, 2); },
                  EaseIn: function (a) { return vx.EaseIn.create(a, 2); },
                  ReverseTime: function (a) { return vx.ReverseTime.create(a); },
                  TargetedAction: function (a) { return vx.TargetedAction.create(node, a); }};
    [['RepeatForever', function (a) { a.setInnerAction(a); return a.getInnerAction() === a; }],
     ['RepeatForever', function (a, holder) { a.setInnerAction(holder); return a.getInnerAction() === holder; }],
     ['Repeat', function (a, holder) { return a.initWithAction(holder, 2); }],
     ['EaseIn', function (a, holder) { return a.initWithAction(holder, 2); }],
     ['ReverseTime', function (a, holder) { return a.initWithAction(holder); }],
     ['TargetedAction', function (a, holder) { return a.initWithTarget(node, holder); }]].forEach(function (c) {
        var inner = vx.DelayTime.create(0.01);
        var made = makers[c[0]](inner);
        var holder = vx.Sequence.create(vx.Repeat.create(vx.Sequence.create(made, vx.DelayTime.create(0.01)), 2),
                                        vx.DelayTime.create(0.01));
        assertEq(c[1](made, holder), false, c[0]);
        assertEq(__bind.log(true).split('\n').filter(function (l) { return l; }).length, 1, c[0] + ': one line');
        if (made.getInnerAction) assert(made.getInnerAction() === inner, c[0] + ' keeps its inner action');
        held.push(c[0] === 'RepeatForever' ? vx.Speed.create(holder, 1) : vx.Repeat.create(holder, 2));
    });
    held.forEach(function (a) { node.runAction(a); });
    node.runAction(nested);
    __bind.tick(3);
    node.removeFromParent();
})();
