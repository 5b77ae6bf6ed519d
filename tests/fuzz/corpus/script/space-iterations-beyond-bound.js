// cp.spaceSetIterations(2147483647) is bounded: the next step returns.
var s = space();
var body = s.addBody(new cp.Body(1, 1));
s.addShape(new cp.CircleShape(body, 2, {x: 0, y: 0}));
T(function () { cp.spaceSetIterations(s.getHandle(), 2147483647); });
T(function () { s.setIterations(2147483647); });
s.step(1 / 60);
s.destroy();
__fz.done();
