// Chipmunk is built with its debug checks, and every check it fails ends the process: each value a
// script passes that would reach one is refused first with a script error, and the space steps on.

(function aJointOfOneBodyIsRefused() {
    var b = cp.bodyNew(1, 1), object = new cp.Body(1, 1);
    var text = 'Constraint is attached to the same body twice.';
    var cases = [
        function () { cp.pinJointNew(b, b, {x: 0, y: 0}, {x: 1, y: 0}); },
        function () { cp.pivotJointNew(b, b, {x: 0, y: 0}); },
        function () { cp.gearJointNew(b, b, 0, 1); },
        function () { new cp.PinJoint(object, object, {x: 0, y: 0}, {x: 1, y: 0}); },
        function () { new cp.PivotJoint(object, object, {x: 0, y: 0}); },
    ];
    cases.forEach(function (c, i) { assertThrows(c, text, 'case ' + i); });
    cp.bodyFree(b);
})();

(function aSleepingBodyIsNotPutToSleepAgain() {
    var space = new cp.Space();
    space.setSleepTimeThreshold(0.5);
    var body = space.addBody(new cp.Body(1, 1));
    space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
    var other = space.addBody(new cp.Body(1, 1));
    space.addShape(new cp.CircleShape(other, 1, {x: 10, y: 0}));
    body.sleep();
    var text = 'The body is already sleeping and it\'s group cannot be reassigned.';
    assertThrows(function () { body.sleep(); }, text);
    assertThrows(function () { cp.bodySleep(body.getHandle()); }, text);
    other.sleep();
    assertThrows(function () { body.sleepWithGroup(other); }, text, 'another group');
    body.sleepWithGroup(body);
    assertEq(body.isSleeping(), 1);
    space.step(1 / 60);
})();

(function valuesTheSolverCannotTakeAreRefused() {
    var space = cp.spaceNew();
    var a = cp.spaceAddBody(space, cp.bodyNew(1, 1));
    var b = cp.spaceAddBody(space, cp.bodyNew(1, 1));
    cp.bodySetPos(b, {x: 5, y: 0});
    var light = cp.spaceAddBody(space, cp.bodyNew(1e-6, 1e-6));
    cp.bodySetPos(light, {x: 0, y: 3});
    var pin = cp.spaceAddConstraint(space, cp.pinJointNew(a, b, {x: 0, y: 0}, {x: 0, y: 0}));
    cp.spaceAddConstraint(space, cp.pinJointNew(a, light, {x: 0, y: 0}, {x: 0, y: 0}));
    var gear = cp.spaceAddConstraint(space, cp.gearJointNew(a, b, 0, 1));
    var groove = cp.spaceAddConstraint(space, cp.grooveJointNew(a, b, {x: 0, y: 0}, {x: 10, y: 0}, {x: 0, y: 0}));
    var ratchet = cp.spaceAddConstraint(space, cp.ratchetJointNew(a, b, 0, 1));
    var bound = 'within the engine\'s bound';
    var cases = [
        [function () { cp.gearJointNew(a, b, 0, 0); }, 'ratio must not be zero'],
        [function () { cp.gearJointSetRatio(gear, 0); }, 'ratio must not be zero'],
        [function () { new cp.GearJoint(new cp.Body(1, 1), new cp.Body(1, 1), 0, 0); }, 'ratio must not be zero'],
        [function () { cp.ratchetJointNew(a, b, 0, 0); }, 'ratchet must not be zero'],
        [function () { cp.ratchetJointSetRatchet(ratchet, 0); }, 'ratchet must not be zero'],
        [function () { cp.grooveJointNew(a, b, {x: 1, y: 1}, {x: 1, y: 1}, {x: 0, y: 0}); }, 'must have a length'],
        [function () { cp.grooveJointSetGrooveB(groove, {x: 0, y: 0}); }, 'must have a length'],
        [function () { cp.grooveJointSetGrooveA(groove, {x: 10, y: 0}); }, 'must have a length'],
        [function () { cp.bodySetVel(a, {x: 1e300, y: 0}); }, 'Body\'s velocity is invalid.'],
        [function () { cp.bodySetPos(b, {x: -1e300, y: 0}); }, 'Body\'s position is invalid.'],
        [function () { cp.bodySetAngVel(a, 1e300); }, 'Body\'s angular velocity is invalid.'],
        [function () { cp.bodyApplyImpulse(a, {x: 1e300, y: 0}, {x: 0, y: 0}); }, 'Body\'s velocity is invalid.'],
        [function () { cp.bodyApplyImpulse(light, {x: 1e9, y: 0}, {x: 0, y: 0}); }, 'Body\'s velocity is invalid.'],
        [function () { cp.bodyApplyForce(a, {x: 0, y: 1e300}, {x: 0, y: 0}); }, 'Body\'s force is invalid.'],
        [function () { cp.pinJointSetAnchr1(pin, {x: 1e300, y: 0}); }, bound],
        [function () { cp.spaceSetGravity(space, {x: 0, y: -1e300}); }, bound],
    ];
    cases.forEach(function (c, i) { assertThrows(c[0], c[1], 'case ' + i); });
    // Within the bound the same calls are taken.
    cp.bodyApplyImpulse(a, {x: 100, y: 0}, {x: 0, y: 1});
    cp.bodySetVel(b, {x: 1e6, y: 0});
    cp.gearJointSetRatio(gear, 2);
    for (var i = 0; i < 10; ++i) cp.spaceStep(space, 1 / 60);
    assert(isFinite(cp.bodyGetPos(a).x) && isFinite(cp.bodyGetPos(light).x));
    cp.spaceFree(space);
})();

(function jointsBetweenBodiesThatCannotMoveAreRefused() {
    var space = cp.spaceNew();
    var ground = cp.spaceGetStaticBody(space);
    var kinematic = cp.spaceAddBody(space, cp.bodyNew(Infinity, Infinity));
    cp.bodySetPos(kinematic, {x: 5, y: 0});
    var a = cp.spaceAddBody(space, cp.bodyNew(1, Infinity));
    var b = cp.spaceAddBody(space, cp.bodyNew(1, Infinity));
    var text = 'Unsolvable constraint';
    var cases = [
        function () { cp.spaceAddConstraint(space, cp.pinJointNew(ground, kinematic, {x: 0, y: 0}, {x: 0, y: 0})); },
        function () { cp.spaceAddConstraint(space, cp.pivotJointNew(ground, kinematic, {x: 1, y: 0})); },
        function () { cp.spaceAddConstraint(space, cp.dampedRotarySpringNew(a, b, 0, 10, 1)); },
    ];
    cases.forEach(function (c, i) { assertThrows(c, text, 'case ' + i); });
    // A moment made infinite after the joint was added: the step is refused until it can move again.
    cp.bodySetMoment(a, 1);
    var limit = cp.spaceAddConstraint(space, cp.rotaryLimitJointNew(a, b, -1, 1));
    cp.spaceStep(space, 1 / 60);
    cp.bodySetMoment(a, Infinity);
    assertThrows(function () { cp.spaceStep(space, 1 / 60); }, text);
    cp.bodySetMoment(a, 1);
    cp.spaceStep(space, 1 / 60);
    cp.spaceRemoveConstraint(space, limit);
    cp.spaceFree(space);
})();

(function solverIterationsAreBounded() {
    var space = new cp.Space();
    var body = space.addBody(new cp.Body(1, 1));
    space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
    assertThrows(function () { cp.spaceSetIterations(space.getHandle(), 2147483647); }, 'over the engine\'s limit');
    assertThrows(function () { space.setIterations(1001); }, 'over the engine\'s limit');
    assertEq(space.getIterations(), 10, 'the refused values leave the count as it was');
    space.setIterations(1000);
    assertEq(space.getIterations(), 1000);
    space.step(1 / 60);
})();
