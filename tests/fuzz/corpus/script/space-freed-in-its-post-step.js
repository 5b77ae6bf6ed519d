// A space freed inside its own post-step callback, in each way a script can free it (also from a
// post-step added inside a query callback, and by the collector): the free happens when the step
// returns, and the step never reads the freed space.
var frees = [
    function (s) { s.destroy(); },
    function (s) { cp.spaceFree(s.getHandle()); },
    function (s) { cp.spaceDestroy(s.getHandle()); },
];
frees.forEach(function (free) {
    var s = space();
    var body = s.addBody(new cp.Body(1, 1));
    s.addShape(new cp.CircleShape(body, 2, {x: 0, y: 0}));
    s.addCollisionHandler(0, 1, function () {
        s.addPostStepCallback(function () { free(s); });
        return true;
    }, null, null, null);
    T(function () { steps(s, 20); });
    T(function () { s.step(1 / 60); });
});
(function fromAQuery() {
    var s = space();
    var body = s.addBody(new cp.Body(1, 1));
    s.addShape(new cp.CircleShape(body, 2, {x: 0, y: 0}));
    s.addCollisionHandler(0, 1, function () {
        s.bbQuery(cp.bBNew(-40, -40, 40, 40), 4294967295, 0, function () {
            s.addPostStepCallback(function () { s.destroy(); });
        });
        return true;
    }, null, null, null);
    T(function () { steps(s, 20); });
})();
(function collected() {
    var s = space();
    var body = s.addBody(new cp.Body(1, 1));
    s.addShape(new cp.CircleShape(body, 2, {x: 0, y: 0}));
    var held = {s: s};
    s.addCollisionHandler(0, 1, function () {
        held.s.addPostStepCallback(function () { held.s = null; __fz.gc(); });
        return true;
    }, null, null, null);
    s = null;
    T(function () { steps(held.s, 20); });
    __fz.gc();
})();
__fz.done();
