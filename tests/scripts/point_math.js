// The point functions of vx and the box, ray, matrix and quaternion functions of vx.math.

(function pointArithmetic() {
    assertEq(vx.pAdd({x: 1, y: 2}, {x: 3, y: 4}), {x: 4, y: 6});
    assertEq(vx.pAdd({x: 1}, {x: 2, y: 3}), {x: 3, y: NaN}, 'NaN components pass');
    assertEq(vx.pSub({x: 1, y: 2}, {x: 3, y: 5}), {x: -2, y: -3});
    assertEq(vx.pNeg({x: 1, y: -2}), {x: -1, y: 2});
    assertEq(vx.pMult({x: 1, y: 2}, 3), {x: 3, y: 6});
    assertEq(vx.pMidpoint({x: 0, y: 0}, {x: 2, y: 4}), {x: 1, y: 2});
    assertEq(vx.pDot({x: 1, y: 2}, {x: 3, y: 4}), 11);
    assertEq(vx.pCross({x: 1, y: 0}, {x: 0, y: 1}), 1);
    assertEq(vx.pPerp({x: 1, y: 2}), {x: -2, y: 1});
    assertEq(vx.pRPerp({x: 1, y: 2}), {x: 2, y: -1});
    assertEq(vx.pRotate({x: 1, y: 0}, {x: 0, y: 1}), {x: 0, y: 1});
    assertEq(vx.pProject({x: 2, y: 2}, {x: 1, y: 0}), {x: 2, y: 0});
    var zero = vx.pProject({x: 2, y: 2}, {x: 0, y: 0});
    assert(isNaN(zero.x) && isNaN(zero.y), 'a zero b gives NaN');
    assertEq(vx.pClamp({x: 5, y: -5}, {x: 10, y: 0}, {x: 0, y: 1}), {x: 5, y: 0});
    assertEq(vx.pLengthSQ({x: 3, y: 4}), 25);
    assertEq(vx.pLength({x: 3, y: 4}), 5);
    assertEq(vx.pDistanceSQ({x: 0, y: 0}, {x: 3, y: 4}), 25);
    assertEq(vx.pDistance({x: 0, y: 0}, {x: 3, y: 4}), 5);
})();

(function normalizeIsStrictAndInFloatPrecision() {
    var n = vx.pNormalize({x: 3, y: 4});
    assertEq(n.x, Math.fround(0.6));
    assertEq(n.y, Math.fround(0.8));
    assertEq(vx.pNormalize({x: 0, y: 0}), {x: 0, y: 0});
    assertThrows(function () { vx.pNormalize({x: NaN, y: 1}); }, 'Error processing arguments');
})();

(function argumentCounts() {
    assertThrows(function () { vx.pAdd({x: 1, y: 1}); }, 'wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { vx.pClamp({x: 1, y: 1}, {x: 1, y: 1}); },
                 'wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { vx.math.mat4TransformVector([]); }, 'wrong number of arguments: 1, was expecting 3');
    assertThrows(function () { vx.pAdd(null, {x: 1, y: 1}); }, 'Error processing arguments');
})();

(function matrices() {
    var t = vx.math.mat4CreateTranslation({x: 1, y: 2, z: 3});
    assertEq(t, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1]);
    assertEq(vx.math.mat4TransformPoint(t, {x: 0, y: 0, z: 0}), {x: 1, y: 2, z: 3});
    assertEq(vx.math.mat4MultiplyVec3(t, {x: 0, y: 0, z: 0}), {x: 0, y: 0, z: 0});
    assertEq(vx.math.mat4TransformVector(t, {x: 0, y: 0, z: 0, w: 1}), {x: 1, y: 2, z: 3, w: 1},
             'two arguments are enough');
    assertEq(vx.math.mat4Multiply(t, vx.math.mat4GetInversed(t)), [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
    assertThrows(function () { vx.math.mat4GetInversed([1, 2, 3]); }, 'array length error: 3, was expecting 16');
    var r = vx.math.mat4CreateRotation({x: 0, y: 0, z: 0, w: 1});
    assertEq(r, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
})();

(function quaternionsBoxesAndRays() {
    var q = {x: 0.5, y: 0.5, z: 0.5, w: 0.5};
    assertEq(vx.math.quatMultiply({x: 0, y: 0, z: 0, w: 1}, q), q);
    function box(cx) {
        return {center: {x: cx, y: 0, z: 0}, xAxis: {x: 1, y: 0, z: 0}, yAxis: {x: 0, y: 1, z: 0},
                zAxis: {x: 0, y: 0, z: 1}, extents: {x: 1, y: 1, z: 1}, extentX: {x: 1, y: 0, z: 0},
                extentY: {x: 0, y: 1, z: 0}, extentZ: {x: 0, y: 0, z: 1}};
    }
    var corners = vx.math.obbGetCorners(box(0));
    assertEq(corners.length, 8);
    assertEq(corners[0], {x: -1, y: 1, z: 1});
    assertEq(corners[6], {x: -1, y: -1, z: -1});
    assert(vx.math.obbIntersectsObb(box(0), box(1.5)), 'overlapping boxes');
    assert(!vx.math.obbIntersectsObb(box(0), box(3)), 'apart boxes');
    var ray = {origin: {x: -5, y: 0, z: 0}, direction: {x: 1, y: 0, z: 0}};
    assert(vx.math.rayIntersectsObb(ray, box(0)), 'a ray through the box');
    assert(!vx.math.rayIntersectsObb({origin: {x: -5, y: 3, z: 0}, direction: {x: 1, y: 0, z: 0}}, box(0)),
           'a ray beside the box');
    assert(!vx.math.rayIntersectsObb({origin: {x: 5, y: 0, z: 0}, direction: {x: 1, y: 0, z: 0}}, box(0)),
           'a ray pointing away');
})();
