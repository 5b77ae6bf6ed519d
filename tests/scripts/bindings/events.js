// vx.Touch, vx.Event and vx.EventTouch.

(function touchInfoCapturesTheStartOnce() {
    var t = new vx.Touch();
    assertEq([t.getID(), t.getLocationInView()], [0, {x: 0, y: 0}]);
    t.setTouchInfo(1, 10, 20);
    assertEq(t.getID(), 1);
    assertEq([t.getLocationInView(), t.getPreviousLocationInView(), t.getStartLocationInView()],
             [{x: 10, y: 20}, {x: 10, y: 20}, {x: 10, y: 20}]);
    t.setTouchInfo(1, 15, 25);
    assertEq([t.getLocationInView(), t.getPreviousLocationInView(), t.getStartLocationInView()],
             [{x: 15, y: 25}, {x: 10, y: 20}, {x: 10, y: 20}]);
    var d = t.getDelta();
    assert(Math.abs(d.x - 5) < 0.1 && Math.abs(d.y + 5) < 0.1, 'GL coordinates flip y: ' + JSON.stringify(d));
    var seen = 0;
    var counted = {valueOf: function () { ++seen; return 3; }};
    assertThrows(function () { t.setTouchInfo(counted, counted, 'nope'); },
                 'js_vexel_Touch_setTouchInfo : Error processing arguments');
    assertEq(seen, 2, 'every argument is converted before the failure');
    assertEq([t.getID(), t.getLocationInView()], [1, {x: 15, y: 25}], 'and nothing changes');
})();

(function eventsAndTheirConstructor() {
    assertThrows(function () { new vx.Event(); }, 'js_vexel_Event_constructor : Error processing arguments');
    var e = new vx.Event(6);
    assertEq([e.getType(), e.isStopped(), e.getCurrentTarget()], [6, false, null]);
    e.stopPropagation();
    assertEq(e.isStopped(), true);
    var touches = new vx.EventTouch();
    assert(touches instanceof vx.Event, 'EventTouch inherits Event');
    assertEq(touches.getType(), 0);
    touches.setEventCode(2);
    assertEq(touches.getEventCode(), 2);
    assertThrows(function () { vx.EventTouch.prototype.getEventCode.call(e); },
                 'js_vexel_EventTouch_getEventCode : Invalid Native Object', 'a plain event is no touch event');
})();

(function argumentKindsOfTheTables() {
    var t = new vx.Touch();
    [[3.9, 3], [-3.9, -3], [1e10, 2147483647], [-1e10, -2147483648], ['12', 12], [true, 1], [null, 0]].forEach(function (c) {
        t.setTouchInfo(c[0], 0, 0);
        assertEq(t.getID(), c[1], 'int from ' + String(c[0]));
    });
    ['abc', undefined, NaN, {}].forEach(function (bad) {
        assertThrows(function () { t.setTouchInfo(bad, 0, 0); }, 'Error processing arguments');
    });
})();
