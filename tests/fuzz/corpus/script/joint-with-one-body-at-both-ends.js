// A joint whose two ends are one body is refused; a space and body with such a joint never crash
// on removeConstraint or when freed.
var s = space();
var body = s.addBody(new cp.Body(1, 1));
[
    function () { return new cp.PinJoint(body, body, {x: 0, y: 0}, {x: 1, y: 0}); },
    function () { return new cp.PivotJoint(body, body, {x: 0, y: 0}); },
    function () { return cp.pinJointNew(body.getHandle(), body.getHandle(), {x: 0, y: 0}, {x: 1, y: 0}); },
].forEach(function (make) {
    var joint = T(make);
    if (!joint) return;
    T(function () { s.addConstraint(joint); });
    s.step(1 / 60);
    T(function () { s.removeConstraint(joint); });
});
s.destroy();
__fz.done();
