// Worlds of "cp" objects: spaces, bodies, shapes and joints made with new, results that come back
// as the same script objects, and members that live while they are in a space.

function near(a, b, eps) { return Math.abs(a - b) <= (eps || 1e-6); }

function world() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    var ground = new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0);
    space.addStaticShape(ground);
    return {space: space, ground: ground};
}

function ball(space, x, y, type) {
    var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 2, {x: 0, y: 0})));
    body.setPos({x: x, y: y});
    var shape = space.addShape(new cp.CircleShape(body, 2, {x: 0, y: 0}));
    shape.setCollisionType(type || 0);
    return shape;
}

(function objectsComeBackAsThemselves() {
    var w = world();
    assertEq(w.space.getStaticBody(), w.space.getStaticBody(), 'one object for the static body');
    var shape = ball(w.space, 0, 10);
    var body = shape.getBody();
    assert(body instanceof cp.Body, 'the body of a shape is a Body');
    assertEq(body.getSpace(), w.space, 'the space comes back as its own object');
    assertEq(w.space.containsShape(shape), 1);
    assert(shape.active() === true, '"active" is a script boolean');
    for (var i = 0; i < 60; ++i) w.space.step(1 / 60);
    assert(body.getPos().y < 10, 'the ball fell: ' + JSON.stringify(body.getPos()));
    assertEq(body.vx, body.getVel().x);
    assertEq(w.space.pointQueryFirst(body.getPos(), 4294967295, 0), shape, 'the very shape object');
    assertEq(w.space.init(), w.space, 'init answers the object itself');
    assertEq(shape.active(), false, 'init emptied the space');
    assertThrows(function () { new cp.Shape(); }, 'No constructor');
    assertThrows(function () { new cp.Constraint(1); }, 'Invalid number of arguments');
    assertThrows(function () { new cp.Space(1); }, 'Invalid number of arguments');
    assertThrows(function () { cp.GrooveJoint.prototype.getAnchr2.call(cp.GrooveJoint.prototype); },
                 'Invalid private object');
})();

(function jointsAndPolygonsAsObjects() {
    var a = new cp.Body(1, 1), b = new cp.Body(1, 1);
    var pin = new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 10, y: 0});
    assertEq(pin.getA(), a, 'the very body passed');
    assertEq(pin.getSpace(), null, 'no space yet');
    pin.setMaxForce('2');
    assertEq(pin.getMaxForce(), 2);
    assert(new cp.PivotJoint(a, b, {x: 0, y: 0}) instanceof cp.Constraint, 'three arguments');
    assert(new cp.PivotJoint(a, b, {x: 0, y: 0}, {x: 1, y: 1}).getAnchr2().x === 1, 'four arguments');
    assertThrows(function () { new cp.PivotJoint(a, b); }, 'Invalid number of arguments');
    assertThrows(function () { new cp.GrooveJoint(a, b, null, {x: 0, y: 0}, {x: 0, y: 0}); }, 'Not a valid JS object');
    // A method of one joint kind applied to another kind is refused, never read as that kind.
    assertThrows(function () { cp.SlideJoint.prototype.getMax.call(pin); }, 'Constraint is not a cpSlideJoint');
    assertThrows(function () { cp.Body.prototype.getMass.call(pin); }, 'Invalid private object');

    var poly = new cp.PolyShape(a, [0, 0, 0, 10, 10, 10, 10, 0], {x: 0, y: 0});
    assertEq(poly.getNumVerts(), 4);
    assertEq(poly.verts, [0, 0, 0, 10, 10, 10, 10, 0]);
    var planes = poly.planes;
    assertEq(planes.length, 4);
    assertEq(poly.planes[2], planes[2], 'the same plane objects on every read');
    assertEq(planes[0].n, {x: -1, y: 0}, 'the outward normal of the first edge');
    assertThrows(function () { new cp.PolyShape(a, [0, 0, 1], {x: 0, y: 0}); }, 'Array lenght should be even');
    assertThrows(function () { new cp.PolyShape(a, [0, 0, 10, 10, 0, 10, 5, 5], {x: 0, y: 0}); }, 'concave');
    assertEq(cp.areaForPoly([0, 0, 0, 10, 10, 10, 10, 0]), 100);
    assertEq(cp.centroidForPoly([0, 0, 0, 10, 10, 10, 10, 0]), {x: 5, y: 5});
    __bind.log(true);
    assertThrows(function () { cp.areaForPoly([1]); }, 'Array lenght should be even');
    assert(__bind.log(true).indexOf('Error parsing array') >= 0, 'the function adds its own message');

    var staticBody = new cp.Body(Infinity, Infinity);
    assertEq(staticBody.isStatic(), 1);
    a.setUserData({tag: 'a'});
    assertEq(a.getUserData().tag, 'a');
    a.setUserData(null);
    assertEq(a.getUserData(), null);
    a.setUserData(3);
    assert(a.getUserData() instanceof Number, 'a number is kept as its wrapper object');
    var base = new cp.Base(a.getHandle());
    assertEq(base, a, 'a handle that has an object comes back as it');
})();

(function queriesAndWalksReportScriptObjects() {
    var w = world();
    var shapes = [ball(w.space, 0, 3), ball(w.space, 10, 3), ball(w.space, 20, 3)];
    var hit = w.space.segmentQueryFirst({x: -10, y: 3}, {x: 30, y: 3}, 4294967295, 0);
    assert(hit instanceof cp.SegmentQueryInfo, 'a record object');
    assertEq(hit.shape, shapes[0], 'the first shape along the segment');
    assert(near(hit.hitPoint({x: -10, y: 3}, {x: 30, y: 3}).x, -2), 'on the surface');
    assertEq(w.space.segmentQueryFirst({x: -10, y: 50}, {x: 30, y: 50}, 4294967295, 0), null);
    var nearest = w.space.nearestPointQueryNearest({x: 10, y: 10}, 20, 4294967295, 0);
    assertEq(nearest.shape, shapes[1]);
    var found = [];
    w.space.pointQuery({x: 20, y: 3}, 4294967295, 0, function (s) { found.push(s); });
    assertEq(found.length, 1);
    assertEq(found[0], shapes[2]);
    var inBox = 0;
    w.space.bbQuery(cp.bBNew(-5, 0, 15, 6), 4294967295, 0, function () { ++inBox; throw new Error('go on'); });
    assertEq(inBox, 3, 'two balls and the ground: a callback that throws does not stop the query');
    var bodies = 0, all = 0;
    w.space.eachBody(function (b) { ++bodies; assert(b instanceof cp.Body); });
    w.space.eachShape(function () { ++all; });
    assertEq(bodies, 3);
    assertEq(all, 4, 'the ground too');
    assertThrows(function () { w.space.pointQuery({x: 0, y: 0}, 1, 0); }, 'Invalid number of arguments');
    assertThrows(function () { w.space.segmentQuery(undefined, {x: 0, y: 0}, 1, 0, function () {}); },
                 'Not a valid JS object');
})();

(function collisionHandlersRunPerPair() {
    var w = world();
    w.ground.setCollisionType(1);
    var seen = {begin: 0, pre: 0, post: 0, separate: 0};
    var kept = null;
    w.space.addCollisionHandler(1, 2,
        function (arbiter, space) {
            ++seen.begin;
            assert(arbiter instanceof cp.Arbiter, 'an Arbiter object');
            assertEq(space, w.space, 'the space object');
            assertEq(this, w.space, 'called on the space');
            assertEq(arbiter.getCount() >= 1, true);
            var pair = arbiter.getShapes();
            assertEq(pair[0], w.ground, 'in the order of the handler\'s types');
            kept = arbiter;
            return true;
        },
        function () { ++seen.pre; },
        function () { ++seen.post; },
        function () { ++seen.separate; });
    var falling = ball(w.space, 0, 5, 2);
    var passing = ball(w.space, 30, 5, 3);
    w.space.addCollisionHandler(1, 3, function () { return false; }, null, null, null);
    for (var i = 0; i < 60; ++i) w.space.step(1 / 60);
    assert(seen.begin === 1 && seen.pre > 1 && seen.post > 1, JSON.stringify(seen));
    assert(falling.getBody().getPos().y > 1, 'the ball rests on the ground');
    assert(passing.getBody().getPos().y < -1, 'begin returning false lets the shapes pass through');
    assertThrows(function () { kept.getCount(); }, 'Invalid private object');
    w.space.removeShape(falling);
    assertEq(seen.separate, 1, 'removing a touching shape separates it');

    // The function form gets handles; a throwing begin is reported and ignores the pair.
    var handleSpace = cp.spaceNew();
    var calls = 0;
    cp.spaceAddCollisionHandler(handleSpace, 0, 0, function (arb, space) {
        ++calls;
        assert(arb instanceof Uint32Array && space instanceof Uint32Array, 'handles');
        assertEq(cp.arbiterGetCount(arb) > 0, true);
        throw new Error('thrown in begin');
    }, null, null, null);
    var s1 = cp.spaceAddShape(handleSpace, cp.circleShapeNew(cp.spaceAddBody(handleSpace, cp.bodyNew(1, 1)), 2, {x: 0, y: 0}));
    var s2 = cp.spaceAddShape(handleSpace, cp.circleShapeNew(cp.spaceAddBody(handleSpace, cp.bodyNew(1, 1)), 2, {x: 1, y: 0}));
    cp.spaceStep(handleSpace, 1 / 60);
    cp.spaceStep(handleSpace, 1 / 60);
    assertEq(calls, 1, 'the pair is ignored after begin failed');
    var log = __bind.log(true);
    assert(log.indexOf('myCollisionBegin') >= 0 && log.indexOf('Error calling collision callback: begin') >= 0, log);
    assert(log.indexOf('thrown in begin') >= 0, 'the script error is reported');
    cp.spaceRemoveCollisionHandler(handleSpace, 0, 0);
    cp.spaceFree(handleSpace);
})();

(function postStepCallbacksRunAtTheEndOfTheStep() {
    var w = world();
    w.ground.setCollisionType(1);
    var doomed = ball(w.space, 0, 1.5, 2);
    var order = [];
    w.space.addCollisionHandler(1, 2, function () {
        order.push('begin');
        assertEq(w.space.isLocked() > 0, true, 'locked during the step');
        w.space.addPostStepCallback(function () {
            order.push('post-step');
            w.space.removeShape(doomed);
        });
        return true;
    }, null, null, null);
    w.space.step(1 / 60);
    assertEq(order, ['begin', 'post-step']);
    assertEq(w.space.containsShape(doomed), 0, 'removed after the step');
})();

(function membersLiveWhileInASpace() {
    var w = world();
    (function () { ball(w.space, 50, 50); })();
    __bind.gc();
    var bodies = [];
    w.space.eachBody(function (b) { bodies.push(b); });
    assertEq(bodies.length, 1, 'the body survived a collection');
    bodies[0].setUserData({kept: true});
    __bind.gc();
    assertEq(bodies[0].getUserData().kept, true, 'user data is held');
})();

// A handler that removes or replaces its own record while it runs: the call finishes on the record
// it started with, and the next step uses what the handler left.
(function aHandlerThatRemovesOrReplacesItselfFinishesItsCall() {
    var cases = [
        ['removed', function (w) { w.space.removeCollisionHandler(1, 2); }, 0],
        ['replaced', function (w, count) {
            w.space.addCollisionHandler(1, 2, null, function () { ++count.next; return true; }, null, null);
        }, 1],
        ['default replaced', function (w, count) {
            w.space.setDefaultCollisionHandler(null, function () { ++count.next; return true; }, null, null);
        }, 1],
    ];
    cases.forEach(function (c) {
        var w = world();
        w.ground.setCollisionType(1);
        ball(w.space, 0, 1.5, 2);
        var count = {first: 0, next: 0};
        var first = function (arbiter) {
            ++count.first;
            c[1](w, count);
            __bind.gc();
            assertEq(arbiter.getCount() >= 1, true, c[0] + ': the arbiter is live for the whole call');
            return true;
        };
        if (c[0] === 'default replaced') w.space.setDefaultCollisionHandler(null, first, null, null);
        else w.space.addCollisionHandler(1, 2, null, first, null, null);
        w.space.step(1 / 60);
        w.space.step(1 / 60);
        assertEq(count.first, 1, c[0]);
        assertEq(count.next > 0 ? 1 : 0, c[2], c[0] + ': ' + JSON.stringify(count));
    });
})();
