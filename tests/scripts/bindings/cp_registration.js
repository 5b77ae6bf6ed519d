// The namespace "cp" at start-up: its classes in order under their parents, its functions with
// their declared lengths and attributes, and nothing else.

(function classesStandInOrderUnderTheirParents() {
    var order = ['Base', 'Constraint', 'GrooveJoint', 'SimpleMotor', 'PivotJoint', 'PinJoint', 'SlideJoint',
                 'GearJoint', 'DampedRotarySpring', 'DampedSpring', 'RatchetJoint', 'RotaryLimitJoint', 'Arbiter',
                 'Space', 'Body', 'Shape', 'CircleShape', 'SegmentShape', 'PolyShape', 'SegmentQueryInfo',
                 'NearestPointQueryInfo', 'SplittingPlane'];
    var classes = Object.getOwnPropertyNames(cp).filter(function (k) { return /^[A-Z]/.test(k); });
    assertEq(classes, order, 'classes of cp in creation order');
    var parents = {
        Constraint: 'Base', GrooveJoint: 'Constraint', RotaryLimitJoint: 'Constraint', Arbiter: 'Base',
        Space: 'Base', Body: 'Base', Shape: 'Base', CircleShape: 'Shape', PolyShape: 'Shape'
    };
    Object.keys(parents).forEach(function (name) {
        assertEq(Object.getPrototypeOf(cp[name].prototype), cp[parents[name]].prototype, name + "'s parent");
    });
    ['Base', 'SegmentQueryInfo', 'NearestPointQueryInfo', 'SplittingPlane'].forEach(function (name) {
        assertEq(Object.getPrototypeOf(cp[name].prototype), Object.prototype, name + ' has no parent');
    });
})();

(function functionsHaveTheirLengthsAndAttributes() {
    var cases = [['arbiterGetCount', 1], ['vadd', 2], ['bodyNewStatic', 0], ['pivotJointNew', 3],
                 ['dampedSpringNew', 7], ['spacePointQueryFirst', 4], ['recenterPoly', 1], ['fabs', 1]];
    cases.forEach(function (c) {
        assertEq(typeof cp[c[0]], 'function', c[0]);
        assertEq(cp[c[0]].length, c[1], c[0] + '.length');
    });
    var functions = Object.keys(cp).filter(function (k) { return typeof cp[k] === 'function' && /^[a-z]/.test(k); });
    // 273 generated functions in the byte order of their native names, then the hand-written ones.
    var generated = functions.slice(0, 273);
    assertEq(generated[0], 'arbiterGetCount');
    assertEq(generated[272], 'vunrotate');
    var natives = generated.map(function (n) { return /^[fv]/.test(n) ? 'cp' + n : 'cp' + n[0].toUpperCase() + n.slice(1); });
    assertEq(natives.slice().sort(), natives, 'byte order of the native names');
    assert(generated.indexOf('pivotJointGetAnchr2') < generated.indexOf('pivotJointNew'), 'pivot getters first');
    assertEq(functions.slice(273), ['spaceAddCollisionHandler', 'spaceRemoveCollisionHandler', 'arbiterGetBodies',
                                    'arbiterGetShapes', 'bodyGetUserData', 'bodySetUserData', 'areaForPoly',
                                    'momentForPoly', 'centroidForPoly', 'recenterPoly'], 'the hand-written ten');
    assertEq(cp.spaceAddCollisionHandler.length, 8);
    assertEq(cp.Space.prototype.eachShape.length, 1);
    assertEq(cp.Arbiter.prototype.getShapes.length, 2);
    assertEq(Object.getOwnPropertyNames(cp).filter(function (k) { return typeof cp[k] !== 'function'; }), [],
             'no constants');

    var d = Object.getOwnPropertyDescriptor(cp, 'vadd');
    assert(d.enumerable && !d.configurable && d.writable, 'enumerable, permanent, writable');
    assertEq(delete cp.vadd, false, 'a permanent function is not deleted');
    var vadd = cp.vadd;
    cp.vadd = 7;
    assertEq(cp.vadd, 7, 'assignment replaces it');
    cp.vadd = vadd;
    var global = (function () { return this; })();
    assert(Object.getOwnPropertyDescriptor(global, 'cp').configurable, '"cp" itself is an ordinary property');
})();

(function recenterPolyRaisesInsteadOfStoppingSilently() {
    assertThrows(function () { cp.recenterPoly([0, 0, 1, 1]); }, 'recenterPoly');
})();
