// Chained wrapping of interval actions, the point-list actions, sequences, spawns and CallFunc.

function runToEnd(action) {
    var node = vx.Node.create();
    action.startWithTarget(node);
    action.update(1);
    return node;
}

function move() {
    return vx.MoveBy.create(1, {x: 10, y: 0});
}

(function repeatKeepsTheScriptObject() {
    var a = move();
    assert(a.repeat(3) === a, 'the same object comes back');
    assertEq(__core.nativeKind(a), 'Repeat');
    assertEq(__core.repeatTimes(a), 3);
    assertEq(a.getDuration(), 3);
    var inner = __core.inner(a);
    assert(inner !== a, 'the inner move gets a new script object');
    assertEq(__core.nativeKind(inner), 'MoveBy');
    assertEq(runToEnd(a).getPosition(), {x: 30, y: 0});
    var b = move();
    b.repeat(2.9);
    assertEq(__core.repeatTimes(b), 2, 'truncated toward zero');
    [0, -2, 0.5, NaN].forEach(function (times) {
        var c = move();
        assertThrows(function () { c.repeat(times); },
                     'js_vexel_ActionInterval_repeat : Repeat times must be greater than 0', String(times));
        assertEq(__core.nativeKind(c), 'MoveBy', 'left unwrapped');
    });
    assertThrows(function () { move().repeat(); },
                 'js_vexel_ActionInterval_repeat : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { vx.ActionInterval.prototype.repeat.call({}, 2); },
                 'js_vexel_ActionInterval_repeat : Invalid Native Object');
})();

(function repeatForeverAndSpeed() {
    var a = move();
    assert(a.repeatForever() === a);
    assertEq(__core.nativeKind(a), 'RepeatForever');
    assertThrows(function () { move().repeatForever(1); },
                 'js_vexel_ActionInterval_repeatForever : wrong number of arguments: 1, was expecting 0');
    var s = move();
    assertThrows(function () { s._speed(-1); }, 'js_vexel_ActionInterval_speed : Speed must not be negative');
    assertEq(__core.nativeKind(s), 'MoveBy');
    assert(s._speed(0) === s);
    assertEq(__core.nativeKind(s), 'Speed');
    assertEq(__core.speedOf(s), 0);
    var t = move();
    t._speed('2.5');
    assertEq(__core.speedOf(t), 2.5);
})();

(function easingDescriptors() {
    var a = move();
    assert(a.easing({tag: 0, param: 2}, {tag: 12}) === a);
    assertEq(__core.nativeKind(a), 'EaseBounceIn', 'the last descriptor is outermost');
    assertEq(__core.nativeKind(__core.inner(a)), 'EaseIn');
    var b = move();
    assertThrows(function () { b.easing({tag: 0}); },
                 'js_vexel_ActionInterval_easing : Invalid action: At least one action was expecting parameter');
    assertEq(__core.nativeKind(b), 'MoveBy', 'still joined to its own native');
    var c = move();
    c.easing({tag: 9});
    assertEq(__core.nativeKind(c), 'EaseElasticIn', 'the period defaults');
    var d = move();
    d.easing(5, {tag: 3});
    assertEq(__core.nativeKind(d), 'EaseExponentialIn', 'a non-object is skipped');
    [[{tag: 99}], [{tag: 1.5}], []].forEach(function (list, i) {
        var e = move();
        assert(e.easing.apply(e, list) === e, 'case ' + i);
        assertEq(__core.nativeKind(e), 'MoveBy', 'case ' + i);
    });
    var f = move();
    f.easing({tag: 18, param: 0, param2: 0.5, param3: 0.5, param4: 1});
    assertEq(runToEnd(f).getPosition(), {x: 10, y: 0}, 'a bezier ease ends at the end');
})();

(function pointListActions() {
    var points = [{x: 1, y: 2}, {x: 3, y: 4}, {x: 20, y: 10}];
    assertEq(runToEnd(vx.BezierBy.create(2, points)).getPosition(), {x: 20, y: 10}, 'BezierBy ends at the end point');
    assertEq(runToEnd(vx.BezierTo.create(2, points)).getPosition(), {x: 20, y: 10});
    var to = vx.BezierTo.create(1, points);
    assertEq(to.initWithDuration(3, [{x: 0, y: 0}, {x: 0, y: 0}, {x: 5, y: 6}]), true);
    assertEq(to.getDuration(), 3);
    assertThrows(function () { vx.BezierBy.create(1); }, 'wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { vx.BezierBy.create(1, [{x: 0, y: 0}]); }, 'Error processing arguments');
    assertThrows(function () { to.initWithDuration(1); },
                 'js_vexel_BezierTo_initWithDuration : wrong number of arguments: 1, was expecting 2');
    var path = [{x: 0, y: 0}, {x: 10, y: 0}, {x: 10, y: 10}];
    assertThrows(function () { vx.CardinalSplineTo.create(1, path); }, 'wrong number of arguments: 2, was expecting 3');
    assertEq(runToEnd(vx.CardinalSplineTo.create(1, path, 0.5)).getPosition(), {x: 10, y: 10});
    assertEq(runToEnd(vx.CatmullRomTo.create(1, path)).getPosition(), {x: 10, y: 10});
    assertThrows(function () { vx.CatmullRomBy.create(1, 5); }, 'Error processing arguments');
    var spline = vx.CatmullRomTo.create(1, path);
    assertEq(spline.initWithDuration(2, path), true);
    assertEq(spline.getDuration(), 2);
})();

(function sequencesAndSpawns() {
    var a = move();
    var b = vx.MoveBy.create(2, {x: 0, y: 5});
    var seq = vx.Sequence.create([a, null, 7, {}, b]);
    assertEq(__core.nativeKind(seq), 'Sequence');
    assertEq(seq.getDuration(), 3, 'elements without an action are skipped');
    assertThrows(function () { vx.Sequence.create(a, null, b); }, 'Invalid Native Object');
    assertEq(vx.Sequence.create([]), null);
    assertThrows(function () { vx.Sequence.create(); }, 'wrong number of arguments');
    var spawn = vx.Spawn.create(move(), vx.MoveBy.create(2, {x: 0, y: 5}));
    assertEq(__core.nativeKind(spawn), 'Spawn');
    assertEq(spawn.getDuration(), 2);
    assertEq(runToEnd(vx.Sequence.create(move(), move())).getPosition(), {x: 20, y: 0});
})();

(function callFuncCallsTheScriptFunction() {
    var calls = [];
    var f = function (node, data) { calls.push([this, node, data, arguments.length]); };
    var plain = vx.CallFunc.create(f);
    assert(__core.slot(plain, 0) === f, 'the function is kept in slot 0');
    var node = runToEnd(plain);
    assertEq(calls.length, 1);
    assert(calls[0][1] === node, 'called with the node');
    assertEq(calls[0][3], 1);
    var t = {name: 't'};
    var withData = vx.CallFunc.create(f, t, 7);
    assert(__core.slot(withData, 1) === t);
    var other = runToEnd(withData);
    assert(calls[1][0] === t, 'this target');
    assert(calls[1][1] === other);
    assertEq(calls[1][2], 7);
    assertThrows(function () { vx.CallFunc.create(); }, 'Invalid number of arguments');
    assertThrows(function () { vx.CallFunc.create(f, t, 1, 2); }, 'Invalid number of arguments');
})();
