// Physics objects made through handles live until the script frees them; nothing is freed while the
// library still points at it, and a freed object's handle no longer converts.

(function objectsInUseAreNotFreed() {
    var space = cp.spaceNew();
    var body = cp.spaceAddBody(space, cp.bodyNew(1, 1));
    var shape = cp.spaceAddShape(space, cp.circleShapeNew(body, 1, {x: 0, y: 0}));
    var other = cp.bodyNew(1, 1);
    var joint = cp.spaceAddConstraint(space, cp.pinJointNew(body, other, {x: 0, y: 0}, {x: 0, y: 0}));
    var cases = [
        [function () { cp.bodyFree(body); }, 'You cannot free a body that is in a space'],
        [function () { cp.bodyFree(other); }, 'shapes or constraints still use'],
        [function () { cp.shapeFree(shape); }, 'You cannot free a shape that is in a space'],
        [function () { cp.shapeDestroy(shape); }, 'You cannot free a shape that is in a space'],
        [function () { cp.constraintFree(joint); }, 'You cannot free a constraint that is in a space'],
    ];
    cases.forEach(function (c, i) { assertThrows(c[0], c[1], 'case ' + i); });
    // Freeing the space takes its members out first: they live on, in no space.
    cp.spaceFree(space);
    assertEq(cp.bodyGetSpace(body), new Uint32Array(2));
    assertEq(cp.bodyIsRogue(body), 1);
    assertEq(cp.spaceContainsShape !== undefined, true);
    cp.constraintFree(joint);
    cp.shapeFree(shape);
    cp.bodyFree(body);
    cp.bodyFree(other);
    [body, shape, joint, other].forEach(function (h, i) {
        assertThrows(function () { cp.bodyIsRogue(h); }, undefined, 'freed ' + i);
    });
})();

(function aStaticBodyOutlivesItsSpaceWhileShapesUseIt() {
    var space = cp.spaceNew();
    var ground = cp.spaceGetStaticBody(space);
    var wall = cp.spaceAddShape(space, cp.segmentShapeNew(ground, {x: 0, y: 0}, {x: 0, y: 10}, 1));
    cp.spaceFree(space);
    assertEq(cp.shapeGetBody(wall), ground, 'the shape still has its body');
    assertEq(cp.bodyIsStatic(ground), 1);
    assertEq(cp.bodyIsRogue(ground), 1);
    var next = cp.spaceNew();
    cp.spaceAddShape(next, wall);
    cp.spaceStep(next, 1 / 60);
    cp.spaceRemoveShape(next, wall);
    cp.shapeFree(wall);
    cp.bodyFree(ground);
    cp.spaceFree(next);
})();

(function destroyedObjectsTakeOnlyFreeAndInit() {
    var space = cp.spaceNew();
    cp.spaceDestroy(space);
    assertThrows(function () { cp.spaceStep(space, 1); }, 'Error processing arguments');
    assertEq(cp.spaceInit(space), space, 'a destroyed space is initialised again');
    cp.spaceStep(space, 1 / 60);
    var body = cp.bodyNew(1, 1);
    var shape = cp.circleShapeNew(body, 1, {x: 0, y: 0});
    cp.shapeDestroy(shape);
    assertThrows(function () { cp.shapeGetBB(shape); }, 'Error processing arguments');
    cp.shapeFree(shape);
    cp.bodyFree(body);
    cp.spaceFree(space);
})();

(function manyObjectsComeAndGo() {
    var space = cp.spaceNew();
    var bodies = [];
    for (var i = 0; i < 500; ++i) {
        var b = cp.spaceAddBody(space, cp.bodyNew(1, 1));
        cp.bodySetPos(b, {x: i * 3, y: 0});
        cp.spaceAddShape(space, cp.circleShapeNew(b, 1, {x: 0, y: 0}));
        bodies.push(b);
    }
    cp.spaceStep(space, 1 / 60);
    cp.spaceFree(space);
    bodies.forEach(function (b) { assertEq(cp.bodyIsRogue(b), 1); });
    __bind.gc();
})();

// The library runs post-step callbacks with the space already unlocked and reads the space after
// each: a space freed or destroyed in one (or in a query or handler) goes when the library's call
// returns, and its handle converts no more.
(function aSpaceEndedInsideItsOwnCallbacksGoesWhenTheCallReturns() {
    function stepped() {
        var space = new cp.Space();
        for (var i = 0; i < 2; ++i) {
            var body = space.addBody(new cp.Body(1, 1));
            space.addShape(new cp.CircleShape(body, 1, {x: i, y: 0}));
        }
        return space;
    }
    var cases = [
        ['Space.destroy', function (space) { space.destroy(); }],
        ['spaceFree', function (space) { cp.spaceFree(space.getHandle()); }],
        ['spaceDestroy', function (space) { cp.spaceDestroy(space.getHandle()); }],
        ['destroy, then free', function (space) { space.destroy(); cp.spaceFree(space.getHandle()); }],
    ];
    cases.forEach(function (c) {
        var space = stepped(), handle = space.getHandle(), ran = 0;
        space.addPostStepCallback(function () { ++ran; c[1](space); });
        cp.spaceStep(handle, 1 / 60);
        assertEq(ran, 1, c[0]);
        assertThrows(function () { cp.spaceStep(handle, 1 / 60); }, undefined, c[0]);
    });

    // A post-step callback added inside a query runs when the query returns.
    var queried = stepped(), handle = queried.getHandle(), freed = 0;
    queried.bbQuery(cp.bBNew(-5, -5, 5, 5), 0xFFFFFFFF, 0, function () {
        queried.addPostStepCallback(function () { ++freed; cp.spaceFree(handle); });
    });
    assertEq(freed, 1);
    assertThrows(function () { queried.step(1 / 60); }, 'Invalid private object');

    // Freed from a collision handler, while the space is locked: no longer refused.
    var locked = stepped(), lockedHandle = locked.getHandle(), calls = 0;
    cp.spaceAddCollisionHandler(lockedHandle, 0, 0, null, function () {
        ++calls;
        cp.spaceFree(lockedHandle);
        return true;
    }, null, null);
    cp.spaceStep(lockedHandle, 1 / 60);
    assertEq(calls, 1, 'no handler of a freed space calls script again');
    assertThrows(function () { cp.spaceStep(lockedHandle, 1 / 60); });
})();

// A space whose object the collector finalizes inside its own post-step callback: the handle is
// all the script kept.
(function aSpaceCollectedInItsOwnPostStepGoesAfterTheStep() {
    var collected = 0;
    function collect() { ++collected; __bind.gc(); }
    function spaceHandle() {
        var space = new cp.Space();
        var body = space.addBody(new cp.Body(1, 1));
        space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
        space.addPostStepCallback(collect);
        return space.getHandle();
    }
    var handle = spaceHandle();
    cp.spaceStep(handle, 1 / 60);
    assertEq(collected, 1);
    __bind.gc();
    assertThrows(function () { cp.spaceStep(handle, 1 / 60); });
})();
