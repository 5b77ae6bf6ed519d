// Finite values that make the solver divide by zero or fail the library's checks: a gear joint of
// ratio 0, a groove of zero length, huge impulses, velocities and positions on a jointed body. Each
// is refused with a script error before a step can reach the library's hard checks.
[
    function (s, a, b) { s.addConstraint(new cp.GearJoint(a, b, 0, 0)); },
    function (s, a, b) { s.addConstraint(new cp.GrooveJoint(a, b, {x: 1, y: 1}, {x: 1, y: 1}, {x: 0, y: 0})); },
    function (s, a, b) { s.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0})); a.applyImpulse({x: 1e300, y: 0}, {x: 0, y: 0}); },
    function (s, a, b) { s.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0})); a.setVel({x: 1e300, y: -1e300}); },
    function (s, a, b) { s.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0})); a.setPos({x: 1e300, y: 0}); },
].forEach(function (c) {
    var s = space();
    var a = s.addBody(new cp.Body(1, 1));
    var b = s.addBody(new cp.Body(1, 1));
    b.setPos({x: 3, y: 0});
    T(function () { c(s, a, b); });
    T(function () { steps(s, 3); });
    s.destroy();
});
__fz.done();
