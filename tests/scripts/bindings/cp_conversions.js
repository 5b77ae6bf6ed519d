// The values of "cp" as scripts hand them in and get them back: vectors, boxes, numbers, integers
// and handles, with the converters' messages.

(function vectorsConvertByTheNumberRules() {
    assertEq(cp.vadd({x: 1, y: 2}, {x: 0, y: 0}), {x: 1, y: 2});
    var partial = cp.vadd({x: '3'}, {x: 0, y: 0});
    assertEq(partial.x, 3);
    assert(isNaN(partial.y), 'a missing y reads as NaN');
    var fromNumber = cp.vadd(7, {x: 0, y: 0});
    assert(isNaN(fromNumber.x) && isNaN(fromNumber.y), 'a number is a vector of NaNs');
    assertThrows(function () { cp.vadd(null, {x: 0, y: 0}); }, 'Not a valid JS object');
    assertThrows(function () { cp.vlength(undefined); }, 'Not a valid JS object');
    var log = __bind.log(true);
    assert(log.indexOf('jsb: ERROR: File') >= 0 && log.indexOf('Function: JSB_cpvlength') >= 0, log);
    assert(log.indexOf('Error processing arguments') >= 0, 'the wrapper logs its own message');
})();

(function resultObjectsArePlainAndPermanent() {
    var v = cp.vadd({x: 1.5, y: -2}, {x: 0, y: 0});
    assertEq(Object.keys(v), ['x', 'y']);
    assertEq(delete v.x, false);
    v.x = 9;
    assertEq(v.x, 9, 'properties can be assigned');
    var bb = cp.bBNew(5, 5, 0, 0);
    assertEq(Object.keys(bb), ['l', 'b', 'r', 't']);
    assertEq(bb, {l: 5, b: 5, r: 0, t: 0}, 'sides are kept as given');
    assert(cp.vadd({x: 0 / 0, y: 1}, {x: 1, y: 1}).x !== cp.vadd({x: 0 / 0, y: 1}, {x: 1, y: 1}).x, 'NaN stays NaN');
})();

(function boxesHaveTheirMessages() {
    assert(isNaN(cp.bBArea({l: 0, b: 0, r: 10})), 'a missing side reads as NaN');
    var cases = [
        [null, 'Not a valid JS object'],
        [undefined, 'Not a valid JS object'],
        [{l: 0, b: 0, r: 1, get t() { throw new Error('side'); }}, 'side'],
        [{l: 0, b: 0, r: 1, t: {valueOf: function () { throw new Error('number'); }}}, 'number'],
    ];
    cases.forEach(function (c) {
        assertThrows(function () { cp.bBArea(c[0]); }, c[1]);
    });
})();

(function numbersAndIntegersFollowTheirConversions() {
    assertEq(cp.fabs('-2'), 2);
    assert(isNaN(cp.fabs('x')), 'a string that is no number gives NaN, and the call succeeds');
    assertEq(cp.fclamp01(2), 1);
    assertEq(cp.fclamp01(-1), 0);
    assertEq(cp.fabs(true), 1);
    assertThrows(function () { cp.fabs({valueOf: function () { throw new Error('thrown by valueOf'); }}); },
                 'thrown by valueOf');
    // Truth values are numbers.
    assertEq(cp.veql({x: 1, y: 2}, {x: 1, y: 2}), 1);
    assertEq(cp.veql({x: 1, y: 2}, {x: 1, y: 3}), 0);
    assertEq(cp.bBContainsVect(cp.bBNew(0, 0, 10, 10), {x: 5, y: 5}), 1);
})();

(function handlesAreTypedArraysOfEightBytes() {
    var space = cp.spaceNew();
    assert(space instanceof Uint32Array && space.length === 2, 'a handle is a two-element Uint32Array');
    var cases = [
        [7, 'Not a TypedArray object'],
        [null, 'Not a TypedArray object'],
        [undefined, 'Not a TypedArray object'],
        [{}, 'Not a TypedArray object'],
        [new Uint32Array(3), 'Invalid Typed Array length'],
        [new Uint8Array(4), 'Invalid Typed Array length'],
    ];
    cases.forEach(function (c) {
        assertThrows(function () { cp.spaceGetGravity(c[0]); }, c[1], String(c[0]));
    });
    // Any typed array of 8 bytes is read as the two halves.
    var bytes = new Uint8Array(space.buffer.slice(0));
    var asFloat = new Float64Array(bytes.buffer);
    assertEq(cp.spaceGetGravity(asFloat), {x: 0, y: 0});
    // Two bad handles: both converters report, the script sees the first message.
    assertThrows(function () { cp.spaceContainsBody(7, new Uint32Array(3)); }, 'Not a TypedArray object');
    cp.spaceFree(space);
})();

(function handlesConvertOnlyToLiveObjectsOfTheirKind() {
    var space = cp.spaceNew();
    var body = cp.bodyNew(1, 1);
    var forged = new Uint32Array([0x7fffffff, 0x12345678]);
    var cases = [
        function () { cp.bodyGetMass(space); },       // a space where a body is wanted
        function () { cp.spaceStep(body, 1); },       // a body where a space is wanted
        function () { cp.bodyGetMass(forged); },      // a handle nothing made
        function () { cp.bodyGetMass(new Uint32Array(2)); },  // the null handle
    ];
    cases.forEach(function (call, i) {
        assertThrows(call, undefined, 'case ' + i);
    });
    assertThrows(function () { cp.bodyGetMass(space); }, 'Error processing arguments');
    cp.bodyFree(body);
    assertThrows(function () { cp.bodyGetMass(body); }, undefined, 'a freed body');
    cp.spaceFree(space);
    assertThrows(function () { cp.spaceStep(space, 1); }, 'Unknown opaque handle', 'a freed space');
})();

(function collisionTypesGroupsAndLayersKeepTheirBits() {
    var body = cp.bodyNew(1, 1);
    var shape = cp.circleShapeNew(body, 1, {x: 0, y: 0});
    cp.shapeSetCollisionType(shape, -1);
    assertEq(cp.shapeGetCollisionType(shape), 4294967295);
    cp.shapeSetGroup(shape, 7);
    assertEq(cp.shapeGetGroup(shape), 7);
    cp.shapeSetLayers(shape, 4294967295);
    assertEq(cp.shapeGetLayers(shape), 4294967295);
    cp.shapeSetLayers(shape, -1);
    assertEq(cp.shapeGetLayers(shape), 0, 'the unsigned conversion saturates at 0');
    cp.shapeSetSensor(shape, 5);
    assertEq(cp.shapeGetSensor(shape), 5, 'the integer last stored');
    assertThrows(function () { cp.shapeSetGroup(shape, undefined); }, 'Error processing arguments');
    cp.shapeFree(shape);
    cp.bodyFree(body);
})();
