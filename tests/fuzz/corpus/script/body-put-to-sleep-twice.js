// A body put to sleep twice, through the object and through the function: a script error at most.
var s = space();
s.setSleepTimeThreshold(0.5);
var body = s.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 2, {x: 0, y: 0})));
s.addShape(new cp.CircleShape(body, 2, {x: 0, y: 10}));
s.step(1 / 60);
T(function () { body.sleep(); });
T(function () { body.sleep(); });
T(function () { cp.bodySleep(body.getHandle()); });
s.step(1 / 60);
__fz.done();
