// The generated "cp" functions over handles alone: a small world steps, and each wrong call gets its
// message instead of reaching one of the library's fatal checks.

function near(a, b, eps) { return Math.abs(a - b) <= (eps || 1e-9); }

(function aWorldOfHandlesSteps() {
    var space = cp.spaceNew();
    cp.spaceSetGravity(space, {x: 0, y: -100});
    var ground = cp.segmentShapeNew(cp.spaceGetStaticBody(space), {x: -100, y: 0}, {x: 100, y: 0}, 0);
    assertEq(cp.spaceAddStaticShape(space, ground), ground, 'the added shape comes back');
    var body = cp.spaceAddBody(space, cp.bodyNew(1, cp.momentForCircle(1, 0, 5, {x: 0, y: 0})));
    cp.bodySetPos(body, {x: 0, y: 50});
    var ball = cp.spaceAddShape(space, cp.circleShapeNew(body, 5, {x: 0, y: 0}));
    cp.shapeSetElasticity(ball, 0);
    cp.shapeSetFriction(ball, 1);
    assertEq(cp.spaceContainsBody(space, body), 1);
    assertEq(cp.spaceContainsShape(space, ball), 1);
    assertEq(cp.bodyGetSpace(body), space, 'the body knows its space');
    for (var i = 0; i < 120; ++i) cp.spaceStep(space, 1 / 60);
    var p = cp.bodyGetPos(body);
    assert(p.y > 3 && p.y < 6, 'the ball rests on the ground: ' + JSON.stringify(p));
    assert(near(p.x, 0, 1e-6), 'and did not roll');
    assertEq(cp.spaceIsLocked(space), 0);
    assertEq(cp.spacePointQueryFirst(space, p, 4294967295, 0), ball, 'the shape under the point');
    assertEq(cp.spacePointQueryFirst(space, {x: 50, y: 50}, 4294967295, 0), null, 'null where nothing is');
    assertEq(cp.spacePointQueryFirst(space, p, 0, 0), null, 'no common layer');
    cp.spaceRemoveShape(space, ball);
    cp.spaceRemoveBody(space, body);
    assertEq(cp.shapeGetSpace(ball), new Uint32Array(2), 'out of the space: the null handle');
    cp.spaceFree(space);
    cp.shapeFree(ball);
    cp.bodyFree(body);
})();

(function argumentCountsAreExact() {
    var cases = [
        function () { cp.bodyGetMass(); },
        function () { cp.bodyGetMass(cp.bodyNewStatic(), 1); },
        function () { cp.bodyNewStatic(1); },
        function () { cp.spaceNew(1); },
        function () { cp.pivotJointNew(1, 2); },
        function () { cp.pivotJointNew(1, 2, 3, 4, 5); },
    ];
    cases.forEach(function (call, i) { assertThrows(call, 'Invalid number of arguments', 'case ' + i); });
})();

(function bodiesKeepTheOlderBehaviour() {
    var b = cp.bodyNew('2', 10);
    assertEq(cp.bodyGetMass(b), 2, 'a string mass');
    cp.bodySetAngle(b, '1.5');
    assertEq(cp.bodyGetAngle(b), 1.5);
    assertEq(cp.bodyIsRogue(b), 1);
    assertEq(cp.bodyIsStatic(b), 0);
    assertEq(cp.bodyIsStatic(cp.bodyNewStatic()), 1);
    var kinematic = cp.bodyNew(Infinity, Infinity);
    assertEq(cp.bodyGetMass(kinematic), Infinity);
    var heavy = cp.bodyNew(Infinity, 5);
    assertEq(cp.bodyGetMass(heavy), Infinity, 'an infinite mass reads back');
    // Force at an offset from the position, in world orientation.
    cp.bodySetPos(b, {x: 10, y: 0});
    cp.bodyApplyForce(b, {x: 0, y: 2}, {x: 1, y: 0});
    assertEq(cp.bodyGetForce(b), {x: 0, y: 2});
    assertEq(cp.bodyGetTorque(b), 2);
    cp.bodyResetForces(b);
    assertEq(cp.bodyGetForce(b), {x: 0, y: 0});
    assertEq(cp.bodyGetTorque(b), 0);
    // Velocity limits clamp what the update gives.
    assertEq(cp.bodyGetVelLimit(b), Infinity);
    cp.bodySetVelLimit(b, 1);
    cp.bodyUpdateVelocity(b, {x: 0, y: -100}, 1, 1);
    assert(near(cp.vlength(cp.bodyGetVel(b)), 1), 'velocity clamped to its limit');
    assertEq(cp.bodyLocal2World(b, {x: 0, y: 0}), {x: 10, y: 0});
    assertEq(cp.bodyWorld2Local(b, {x: 10, y: 0}), {x: 0, y: 0});
    var again = cp.bodyInit(b, 3, 4);
    assertEq(again, b, 'the same body');
    assertEq(cp.bodyGetMass(b), 3);
    assertEq(cp.bodyGetVelLimit(b), Infinity, 're-initialised');
})();

(function brokenPreconditionsFailWithTheOlderTexts() {
    var space = cp.spaceNew();
    var b = cp.bodyNew(1, 1);
    var circle = cp.circleShapeNew(b, 1, {x: 0, y: 0});
    var box = cp.boxShapeNew(b, 2, 2);
    var pin = cp.pinJointNew(b, cp.spaceGetStaticBody(space), {x: 0, y: 0}, {x: 0, y: 0});
    var loose = cp.slideJointNew(b, new Uint32Array(2), {x: 0, y: 0}, {x: 0, y: 0}, 0, 1);
    var cases = [
        [function () { cp.bodyNew(0, 1); }, 'Mass must be positive and non-zero.'],
        [function () { cp.bodySetMass(b, 0); }, 'Mass must be positive and non-zero.'],
        [function () { cp.bodySetMass(b, NaN); }, 'Mass must be positive and non-zero.'],
        [function () { cp.bodySetMoment(b, -1); }, 'Moment of Inertia must be positive and non-zero.'],
        [function () { cp.bodySetAngle(b, undefined); }, 'Body\'s angle is invalid.'],
        [function () { cp.bodySetPos(b, {x: Infinity, y: 0}); }, 'Body\'s position is invalid.'],
        [function () { cp.bodySleep(b); }, 'Rogue AND static bodies cannot be put to sleep.'],
        [function () { cp.bodyActivateStatic(b, new Uint32Array(2)); }, 'non-static body'],
        [function () { cp.pinJointGetDist(loose); }, 'Constraint is not a cpPinJoint'],
        [function () { cp.slideJointSetMax(pin, 1); }, 'Constraint is not a cpSlideJoint'],
        [function () { cp.dampedSpringGetAnchr1(pin); }, 'Constraint is not a cpDampedSpring'],
        [function () { cp.circleShapeGetRadius(box); }, 'shape is not a cpCircleShape'],
        [function () { cp.polyShapeGetNumVerts(circle); }, 'Shape is not a poly shape.'],
        [function () { cp.polyShapeGetVert(box, 4); }, 'Index out of range.'],
        [function () { cp.segmentShapeGetA(circle); }, 'shape is not a cpSegmentShape'],
        [function () { cp.segmentShapeSetNeighbors(circle, {x: 0, y: 0}, {x: 1, y: 0}); },
         'Shape is not a segment shape.'],
        [function () { cp.spaceAddBody(space, cp.bodyNewStatic()); }, 'Do not add static bodies to a space.'],
        [function () { cp.spaceRemoveBody(space, b); }, 'Cannot remove a body that was not added to the space.'],
        [function () { cp.spaceRemoveShape(space, circle); }, 'Cannot remove a shape that was not added'],
        [function () { cp.spaceRemoveConstraint(space, pin); }, 'Cannot remove a constraint that was not added'],
        [function () { cp.spaceAddConstraint(space, loose); }, 'Constraint is attached to a NULL body.'],
        [function () { cp.spaceSetIterations(space, 0); }, 'Iterations must be positive and non-zero.'],
        [function () { cp.spaceSetDamping(space, -1); }, 'Damping must be positive.'],
        [function () { cp.shapeSetFriction(circle, -1); }, 'Friction must be positive.'],
        [function () { cp.constraintSetMaxForce(pin, -1); }, 'maxForce must be positive.'],
        [function () { cp.spaceStep(space, NaN); }, 'A time step must be'],
        [function () { cp.spaceUseSpatialHash(space, 0, 10); }, 'spatial hash'],
        [function () { cp.spaceUseSpatialHash(space, 10, 1e9); }, 'spatial hash'],
    ];
    cases.forEach(function (c, i) { assertThrows(c[0], c[1], 'case ' + i); });

    cp.spaceAddBody(space, b);
    cp.spaceAddShape(space, circle);
    var twice = [
        [function () { cp.spaceAddBody(space, b); }, 'You have already added this body to this space.'],
        [function () { cp.spaceAddShape(space, circle); }, 'You have already added this shape to this space.'],
        [function () { cp.spaceAddShape(cp.spaceNew(), circle); }, 'You have already added this shape to another space.'],
        [function () { cp.shapeSetBody(circle, cp.bodyNew(1, 1)); }, 'You cannot change the body on an active shape.'],
        [function () { cp.bodyInit(b, 1, 1); }, 'You cannot re-initialize a body that is in a space.'],
        [function () { cp.bodySleep(b); }, 'Sleeping is not enabled on the space.'],
    ];
    twice.forEach(function (c, i) { assertThrows(c[0], c[1], 'member case ' + i); });
    cp.spaceFree(space);
})();

(function jointsAndPolygonsKeepTheOlderNamesAndOrder() {
    var a = cp.bodyNew(1, 1), b = cp.bodyNew(1, 1);
    cp.bodySetPos(a, {x: 10, y: 0});
    var fromPivot = cp.pivotJointNew(a, b, {x: 10, y: 5});
    assertEq(cp.pivotJointGetAnchr1(fromPivot), {x: 0, y: 5}, 'one world pivot: the anchor on a in a\'s frame');
    var fromAnchors = cp.pivotJointNew(a, b, {x: 1, y: 2}, {x: 3, y: 4});
    assertEq(cp.pivotJointGetAnchr2(fromAnchors), {x: 3, y: 4});
    var spring = cp.dampedSpringNew(a, b, {x: 0, y: 0}, {x: 0, y: 0}, 5, 10, 1);
    cp.dampedSpringSetRestLength(spring, 7);
    assertEq(cp.dampedSpringGetRestLength(spring), 7);
    assertEq(cp.constraintGetA(spring), a);
    assert(cp.constraintGetA(spring) !== cp.constraintGetA(spring), 'a new handle each call');
    var groove = cp.grooveJointNew(a, b, {x: 0, y: 0}, {x: 10, y: 0}, {x: 1, y: 1});
    assertEq(cp.grooveJointGetGrooveB(groove), {x: 10, y: 0});
    assertEq(cp.grooveJointGetAnchr2(groove), {x: 1, y: 1});

    // The older box winding: (l, b), (l, t), (r, t), (r, b).
    var box = cp.boxShapeNew(a, 4, 2);
    assertEq(cp.polyShapeGetNumVerts(box), 4);
    var verts = [0, 1, 2, 3].map(function (i) { return cp.polyShapeGetVert(box, i); });
    assertEq(verts, [{x: -2, y: -1}, {x: -2, y: 1}, {x: 2, y: 1}, {x: 2, y: -1}]);
    cp.shapeCacheBB(box);
    assertEq(cp.shapePointQuery(box, {x: 10, y: 0}), 1, 'the box sits on its body');
    assertEq(cp.shapePointQuery(box, {x: 20, y: 0}), 0);
    [fromPivot, fromAnchors, spring, groove].forEach(function (c) { cp.constraintFree(c); });
    cp.shapeFree(box);
})();

(function scalarAndVectorMath() {
    assertEq(cp.vnormalize({x: 0, y: 0}), {x: 0, y: 0});
    assertEq(cp.vnormalize_safe({x: 0, y: 0}), {x: 0, y: 0});
    assertEq(cp.vclamp({x: 3, y: 4}, 10), {x: 3, y: 4});
    var clamped = cp.vclamp({x: 3, y: 4}, 1);
    assert(near(clamped.x, 0.6) && near(clamped.y, 0.8), JSON.stringify(clamped));
    assertEq(cp.vperp({x: 1, y: 2}), {x: -2, y: 1});
    assertEq(cp.vrperp({x: 1, y: 2}), {x: 2, y: -1});
    assertEq(cp.vrotate({x: 1, y: 2}, {x: 0, y: 1}), {x: -2, y: 1});
    assertEq(cp.vunrotate({x: -2, y: 1}, {x: 0, y: 1}), {x: 1, y: 2});
    assertEq(cp.vnear({x: 0, y: 0}, {x: 0.5, y: 0}, 1), 1);
    assertEq(cp.flerpconst(0, 10, 3), 3);
    assertEq(cp.vlerp({x: 0, y: 0}, {x: 10, y: 20}, 0.5), {x: 5, y: 10});
    assertEq(cp.fclamp(5, 0, 2), 2);
    assertEq(cp.momentForBox(2, 3, 4), 2 * (9 + 16) / 12);
    assertEq(cp.areaForCircle(0, 1), Math.PI);
    assertEq(cp.bBNew(1, 2, 3, 4), {l: 1, b: 2, r: 3, t: 4});
    assertEq(cp.bBContainsBB(cp.bBNew(0, 0, 10, 10), cp.bBNew(1, 1, 2, 2)), 1);
    assertEq(cp.bBExpand(cp.bBNew(0, 0, 1, 1), {x: 5, y: -1}), {l: 0, b: -1, r: 5, t: 1});
})();
