// The ease actions: every class's creator and chain, the rate, period and Bezier accessors, and
// eases made by constructors and script subclasses.

function near(actual, expected, message) {
    if (Math.abs(actual - expected) > 1e-4) fail((message ? message + ': ' : '') + 'got ' + actual + ', expected ' + expected);
}

function move() {
    return vx.MoveBy.create(1, {x: 100, y: 0});
}

// The node's x after the ease ran to the time.
function xAt(ease, time) {
    var node = vx.Node.create();
    ease.startWithTarget(node);
    ease.update(time);
    return node.getPositionX();
}

(function everyClassIsMadeByItsCreator() {
    // [class name, base, creator arguments after the inner action]
    var cases = [
        ['EaseRateAction', 'ActionEase', [2]],
        ['EaseIn', 'EaseRateAction', [2]], ['EaseOut', 'EaseRateAction', [2]], ['EaseInOut', 'EaseRateAction', [2]],
        ['EaseElasticIn', 'EaseElastic', []], ['EaseElasticOut', 'EaseElastic', [0.5]],
        ['EaseElasticInOut', 'EaseElastic', []],
        ['EaseBounceIn', 'EaseBounce', []], ['EaseBounceOut', 'EaseBounce', []], ['EaseBounceInOut', 'EaseBounce', []],
        ['EaseBezierAction', 'ActionEase', []],
    ];
    ['Exponential', 'Sine', 'Back'].forEach(function (family) {
        ['In', 'Out', 'InOut'].forEach(function (k) { cases.push(['Ease' + family + k, 'ActionEase', []]); });
    });
    ['Quadratic', 'Quartic', 'Quintic', 'Circle', 'Cubic'].forEach(function (family) {
        ['In', 'Out', 'InOut'].forEach(function (k) { cases.push(['Ease' + family + 'Action' + k, 'ActionEase', []]); });
    });
    assertEq(cases.length, 35, 'every creator');
    cases.forEach(function (c) {
        var inner = move();
        var ease = vx[c[0]].create.apply(vx[c[0]], [inner].concat(c[2]));
        assert(ease instanceof vx[c[0]] && ease instanceof vx[c[1]] && ease instanceof vx.ActionEase &&
               ease instanceof vx.ActionInterval, c[0] + ' chain');
        assert(ease.getInnerAction() === inner, c[0] + ' keeps the very inner object');
        assertEq(ease.getDuration(), 1, c[0] + ' duration');
        // Every curve starts at 0 and ends at 1 of the inner move (the exponential ones within 0.001).
        if (c[0] !== 'EaseBezierAction') {
            assert(Math.abs(xAt(ease, 0)) < 0.2, c[0] + ' at 0: ' + xAt(ease, 0));
            assert(Math.abs(xAt(ease, 1) - 100) < 0.2, c[0] + ' at 1: ' + xAt(ease, 1));
        }
        // The rate base copies and reverses nothing; every concrete ease does.
        if (c[0] === 'EaseRateAction') return;
        var copy = ease.clone();
        assert(copy instanceof vx[c[0]], c[0] + ' clone keeps the class');
        assert(copy.getInnerAction() instanceof vx.MoveBy && copy.getInnerAction() !== inner);
        assert(ease.reverse() instanceof vx.ActionEase, c[0] + ' reverse');
    });
    ['ActionEase', 'EaseElastic', 'EaseBounce'].forEach(function (name) {
        assertEq(vx[name].create, undefined, name + ' has no create');
    });
    ['EaseBezierAction', 'EaseQuadraticActionIn', 'EaseCubicActionInOut'].forEach(function (name) {
        assertEq(typeof vx[name].extend, 'function', name + ' extend');
        assert(vx[name].prototype.hasOwnProperty('ctor'), name + ' ctor');
    });
    assert(!vx.EaseIn.prototype.hasOwnProperty('ctor'), 'the rate eases have no ctor');
})();

(function curvesDiffer() {
    near(xAt(vx.EaseIn.create(move(), 2), 0.5), 25, 'rate 2 in');
    near(xAt(vx.EaseOut.create(move(), 2), 0.5), 100 * Math.pow(0.5, 0.5), 'rate 2 out');
    near(xAt(vx.EaseQuadraticActionIn.create(move()), 0.5), 25, 'quadratic in');
    near(xAt(vx.EaseCubicActionIn.create(move()), 0.5), 12.5, 'cubic in');
    near(xAt(vx.EaseSineInOut.create(move()), 0.5), 50, 'sine in-out');
    var bezier = vx.EaseBezierAction.create(move());
    assertEq(bezier.setBezierParamer(0, 0.5, 0.5, 1), undefined);
    near(xAt(bezier, 0.5), 50, 'a symmetric Bezier passes the middle');
})();

(function accessors() {
    var ease = vx.EaseIn.create(move(), 2);
    assertEq(ease.getRate(), 2);
    ease.setRate(0.1);
    assertEq(ease.getRate(), 0.10000000149011612, 'stored as a float');
    assertEq(vx.EaseElasticIn.create(move()).getPeriod(), 0.30000001192092896);
    assertEq(vx.EaseElasticIn.create(move(), 0.5).getPeriod(), 0.5);
    var elastic = vx.EaseElasticOut.create(move());
    elastic.setPeriod(0.1);
    assertEq(elastic.getPeriod(), 0.10000000149011612);

    var e = new vx.EaseElasticOut();
    assertEq(e.getInnerAction(), null);
    assertEq(e.initWithAction(move()), true);
    assertEq(e.getPeriod(), 0.30000001192092896);
    assertEq(e.initWithAction(move(), 0.75), true);
    assertEq(e.getPeriod(), 0.75);
    var r = new vx.EaseInOut();
    assertEq(r.initWithAction(move(), 3), true);
    assertEq(r.getRate(), 3);
    var plain = new vx.EaseSineIn();
    assertEq(plain.getInnerAction(), null, 'no inner action before initWithAction');
    assertEq(plain.initWithAction(move()), true);
    assert(plain.getInnerAction() instanceof vx.MoveBy);
    // An outer ease hands out its inner ease with the inner ease's own class.
    var nested = vx.EaseOut.create(vx.EaseBounceIn.create(move()), 2);
    assert(nested.getInnerAction() instanceof vx.EaseBounceIn);
})();

(function failures() {
    var m = move();
    __bind.log(true);
    assertThrows(function () { vx.EaseIn.create(m); }, 'js_vexel_EaseIn_create : wrong number of arguments');
    assertEq(__bind.log(), '', 'a count error writes no log line');
    var fails = [
        [function () { vx.EaseIn.create(m, NaN); }, 'js_vexel_EaseIn_create : Error processing arguments'],
        [function () { vx.EaseIn.create(5, 2); }, 'js_vexel_EaseIn_create : Error processing arguments'],
        [function () { vx.EaseIn.create({}, 2); }, 'Invalid Native Object'],
        [function () { vx.EaseIn.create(null, 2); }, 'js_vexel_EaseIn_create : Error processing arguments'],
        [function () { vx.EaseSineIn.create(null); }, 'js_vexel_EaseSineIn_create : Error processing arguments'],
        [function () { vx.EaseIn.create(vx.Node.create(), 2); }, 'js_vexel_EaseIn_create : Error processing arguments'],
        [function () { vx.EaseElasticIn.create(m, NaN); }, 'js_vexel_EaseElasticIn_create : wrong number of arguments'],
        [function () { vx.EaseElasticIn.create(5); }, 'js_vexel_EaseElasticIn_create : wrong number of arguments'],
        [function () { vx.EaseElasticIn.create(m, 1, 2); }, 'js_vexel_EaseElasticIn_create : wrong number of arguments'],
        [function () { vx.EaseElasticIn.create(null); }, 'js_vexel_EaseElasticIn_create : wrong number of arguments'],
        [function () { new vx.EaseElasticOut().initWithAction(m, 1, 2); },
         'js_vexel_EaseElastic_initWithAction : wrong number of arguments: 3, was expecting 1'],
        [function () { new vx.EaseElasticOut().initWithAction(m, NaN); },
         'js_vexel_EaseElastic_initWithAction : Error processing arguments'],
        [function () { new vx.EaseElasticOut().initWithAction({}); }, 'Invalid Native Object'],
        [function () { new vx.EaseSineIn().initWithAction(null); }, 'js_vexel_ActionEase_initWithAction : Error processing arguments'],
        [function () { vx.EaseBezierAction.create(m).setBezierParamer(0, 0.5, 0.5); },
         'js_vexel_EaseBezierAction_setBezierParamer : wrong number of arguments: 3, was expecting 4'],
    ];
    fails.forEach(function (c, i) { assertThrows(c[0], c[1], 'failure ' + i); });
})();

(function easesWithoutAnInnerActionRunOnNothing() {
    [new vx.EaseIn(), new vx.EaseElasticIn(), new vx.EaseBounceOut(), new vx.EaseBezierAction()].forEach(function (e) {
        var node = vx.Node.create();
        e.startWithTarget(node);
        e.update(0.5);
        e.step(0.1);
        e.stop();
        assertEq(e.clone() === null || e.clone() instanceof vx.ActionEase, true);
        assertEq(node.getPosition(), {x: 0, y: 0});
    });
})();

(function constructedPolynomialEases() {
    var s = new vx.EaseQuadraticActionIn();
    assertThrows(function () { s.ctor(); }, 'js_vexel_EaseQuadraticActionIn_ctor : the object already has a native object');
    assertEq(s.initWithAction(move()), true);
    near(xAt(s, 0.5), 25, 'eases quadratically');
})();

(function easesRunOnNodesOfAScene() {
    var scene = vx.Scene.create();
    var node = vx.Node.create();
    scene.addChild(node);
    node.runAction(vx.EaseExponentialOut.create(vx.MoveTo.create(0.5, {x: 40, y: 0})));
    __bind.runScene(scene);
    __bind.tick(45);
    near(node.getPositionX(), 40, 'reached the end');
    assertEq(node.getNumberOfRunningActions(), 0);
})();
