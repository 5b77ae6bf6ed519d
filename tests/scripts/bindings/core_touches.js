// Touch delegates receive injected touches; the touch list of EventTouch.

(function targetedDelegateClaimsOnlyWithTrue() {
    var scene = new vx.Scene();
    __bind.runScene(scene);
    var seen = [];
    var claiming = {
        onTouchBegan: function (touch) { seen.push('began ' + Math.round(touch.getLocation().x)); return true; },
        onTouchEnded: function (touch) { seen.push('ended ' + Math.round(touch.getLocation().x)); }
    };
    vx.registerTargetedDelegate(1, true, claiming);
    assertEq(__core.delegates(), 1);
    __bind.touch('began', 5, 10, 10);
    __bind.touch('moved', 5, 12, 10);
    __bind.touch('ended', 5, 12, 10);
    assertEq(seen, ['began 10', 'ended 12'], 'a target without onTouchMoved still receives onTouchEnded');
    vx.unregisterTouchDelegate(claiming);
    assertEq(__core.delegates(), 0);
    __bind.touch('began', 6, 10, 10);
    assertEq(seen.length, 2, 'unregistered');

    var ended = 0;
    var notClaiming = {
        onTouchBegan: function () { return 1; },
        onTouchEnded: function () { ended++; }
    };
    vx.registerTargetedDelegate(1, false, notClaiming);
    __bind.touch('began', 7, 10, 10);
    __bind.touch('ended', 7, 10, 10);
    assertEq(ended, 0, 'a truthy value that is not true does not claim the touch');
    vx.unregisterTouchDelegate(notClaiming);
})();

(function standardDelegateGetsTouchArrays() {
    var scene = new vx.Scene();
    __bind.runScene(scene);
    var got = [];
    var target = {
        onTouchesBegan: function (touches) { got.push(touches.length + ':' + Math.round(touches[0].getLocation().x)); },
        onTouchesEnded: function (touches) { got.push('end'); }
    };
    vx.registerStandardDelegate(target);
    __bind.touch('began', 2, 5, 5);
    __bind.touch('ended', 2, 5, 5);
    assertEq(got, ['1:5', 'end']);
    // A second registration replaces the first: one delegate, one call per touch.
    vx.registerStandardDelegate(target, 3);
    assertEq(__core.delegates(), 1);
    __bind.touch('began', 3, 5, 5);
    assertEq(got.length, 3);
    vx.unregisterTouchDelegate(target);
    __bind.touch('began', 4, 5, 5);
    assertEq(got.length, 3);
    vx.unregisterTouchDelegate({});
    assertThrows(function () { vx.registerStandardDelegate(); }, 'wrong number of arguments: 0, was expecting 2');
    assertThrows(function () { vx.registerTargetedDelegate(1, target); }, 'wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { vx.unregisterTouchDelegate(); }, 'wrong number of arguments: 0, was expecting 1');
})();

(function touchListsOfEvents() {
    var event = __core.eventTouch();
    var touches = event.getTouches();
    assertEq(touches.map(function (t) { return t.getID(); }), [3, 4]);
    event.setTouches([touches[1], 5, null, touches[0]]);
    assertEq(event.getTouches().map(function (t) { return t.getID(); }), [4, 3], 'elements without a touch are skipped');
    event.setTouches([]);
    assertEq(__core.touchCount(event), 0);
    var long = [];
    long.length = 4294967295;
    assertThrows(function () { event.setTouches(long); }, 'array length 4294967295 is beyond');
})();
