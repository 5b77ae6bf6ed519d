// vx.EventDispatcher, the events and the listener kinds.

var dispatcher = vx.Director.getInstance().getEventDispatcher();

function custom(name) {
    var e = new vx.EventCustom(name);
    dispatcher.dispatchEvent(e);
    return e;
}

(function customListenersOfTheDispatcher() {
    var calls = [];
    var l = dispatcher.addCustomListener('game_on_show', function (e) { calls.push([this, e, arguments.length]); });
    assert(l instanceof vx.EventListenerCustom && l instanceof vx.EventListener, 'a custom listener comes back');
    assertEq(l.checkAvailable(), true);
    var e = custom('game_on_show');
    assertEq(calls.length, 1);
    assert(calls[0][0] === dispatcher && calls[0][1] === e && calls[0][2] === 1,
           'the dispatcher is this and the dispatched event itself the one argument');
    assertEq(e.getEventName(), 'game_on_show');
    custom('other');
    assertEq(calls.length, 1, 'other names reach other listeners');

    var none = dispatcher.addCustomListener('x', 5);
    assertEq(none.checkAvailable(), false, 'no function: the listener is not registered');
    custom('x');
    assertThrows(function () { dispatcher.addCustomListener(undefined, function () {}); },
                 'js_vexel_EventDispatcher_addCustomEventListener : Error processing arguments');
    var seven = 0;
    dispatcher.addCustomListener(7, function () { ++seven; });
    custom('7');
    assertEq(seven, 1, 'a number names the event by its digits');

    var after = 0;
    dispatcher.addCustomListener('boom', function () { throw new Error('listener failed'); });
    dispatcher.addCustomListener('boom', function () { ++after; });
    __bind.log(true);
    custom('boom');
    assertEq(after, 1, 'a listener that throws does not stop the dispatch');
    assert(__bind.log().indexOf('listener failed') >= 0, 'its error is reported');

    dispatcher.removeCustomListeners('game_on_show');
    dispatcher.removeCustomListeners('nobody');
    custom('game_on_show');
    assertEq(calls.length, 1, 'removed by name');
    dispatcher.removeListener(null);
    dispatcher.setPriority(null, 5);
})();

(function customAndAccelerationListenerObjects() {
    var self, got;
    var l = vx.EventListenerCustom.create('a', function (e) { self = this; got = e; });
    assertEq(l.checkAvailable(), true);
    custom('a');
    assertEq(got, undefined, 'a created listener waits for its registration');
    dispatcher.addEventListenerWithFixedPriority(l, 2);
    var e = custom('a');
    assert(got === e && self === vx.EventListenerCustom, 'the class object is this of a static create');
    assertThrows(function () { vx.EventListenerCustom.create('a'); },
                 'js_vexel_EventListenerCustom_create : wrong number of arguments');
    var twin = l.clone();
    assert(twin instanceof vx.EventListenerCustom && twin !== l, 'a clone is a new listener');
    dispatcher.removeListener(l);
    l = null;
    __bind.gc();
    dispatcher.addEventListenerWithFixedPriority(twin, 3);
    e = custom('a');
    assert(got === e, 'the clone calls the same function');
    dispatcher.removeListener(twin);

    var seen = [];
    var acc = vx.EventListenerAcceleration.create(function (a, event) {
        seen.push([a, event, this, JSON.stringify(a)]);
        a.x = 99;
    });
    dispatcher.addEventListenerWithFixedPriority(acc, 1);
    var shake = new vx.EventAcceleration({x: 0.5, y: -1, z: 2, timestamp: 7});
    dispatcher.dispatchEvent(shake);
    dispatcher.dispatchEvent(shake);
    assertEq(seen.length, 2);
    assertEq(JSON.parse(seen[1][3]), {x: 0.5, y: -1, z: 2, timestamp: 7}, 'each call gets a fresh sample object');
    assert(seen[0][0] !== seen[1][0] && seen[0][1] === shake && seen[0][2] === vx.EventListenerAcceleration);
    assertThrows(function () { vx.EventListenerAcceleration.create(); },
                 'js_vexel_EventListenerAcceleration_create : wrong number of arguments');

    var count = 0, initThis;
    var made = new vx.EventListenerAcceleration();
    assertEq(made.init(function () { ++count; initThis = this; }), true);
    dispatcher.addEventListenerWithFixedPriority(made, 5);
    var silent = vx.EventListenerAcceleration.create(5);
    dispatcher.addEventListenerWithFixedPriority(silent, 6);
    dispatcher.dispatchEvent(shake);
    assert(count === 1 && initThis === made, 'init keeps the listener as this');
    dispatcher.removeListeners(9);
    dispatcher.removeListeners(3);
    dispatcher.dispatchEvent(shake);
    assertEq([seen.length, count], [4, 2], 'other listener types are left');
    dispatcher.removeListeners(5);
    dispatcher.dispatchEvent(shake);
    assertEq([seen.length, count], [4, 2], 'every acceleration listener is removed');
})();

(function targetsArePausedResumedAndCleared() {
    var scene = new vx.Scene(), parent = new vx.Node(), child = new vx.Node();
    parent.addChild(child);
    scene.addChild(parent);
    __bind.runScene(scene);
    var heard;
    function listen(node, name) {
        var l = vx.EventListenerCustom.create('tap', function () { heard.push(name); });
        dispatcher.addEventListenerWithSceneGraphPriority(l, node);
    }
    function tap() {
        heard = [];
        custom('tap');
        return heard.sort();
    }
    listen(parent, 'parent');
    listen(child, 'child');
    assertEq(tap(), ['child', 'parent']);
    dispatcher.pauseTarget(parent);
    assertEq(tap(), ['child'], 'without recursion only the node');
    dispatcher.resumeTarget(parent);
    assertEq(tap(), ['child', 'parent']);
    dispatcher.pauseTarget(parent, 1);
    assertEq(tap(), [], 'recursive');
    dispatcher.resumeTarget(parent, true);
    assertEq(tap(), ['child', 'parent']);
    assertThrows(function () { dispatcher.pauseTarget(parent, true, 3); },
                 'js_vexel_EventDispatcher_pauseEventListenersForTarget : wrong number of arguments: 3, was expecting 1');
    assertThrows(function () { dispatcher.resumeTarget(); },
                 'js_vexel_EventDispatcher_resumeEventListenersForTarget : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { dispatcher.pauseTarget(5); },
                 'js_vexel_EventDispatcher_pauseEventListenersForTarget : Error processing arguments');
    dispatcher.pauseTarget(null);
    dispatcher.pauseTarget(null, true);
    dispatcher.resumeTarget(null);
    dispatcher.addEventListenerWithSceneGraphPriority(null, parent);
    dispatcher.addEventListenerWithSceneGraphPriority(vx.EventListenerCustom.create('tap', function () {}), null);
    dispatcher.addEventListenerWithFixedPriority(vx.EventListenerCustom.create('tap', function () { heard.push('zero'); }), 0);
    dispatcher.dispatchEvent(null);
    assertEq(tap(), ['child', 'parent'], 'null objects and priority 0 are refused');

    dispatcher.removeListeners(parent);
    assertEq(tap(), ['child'], 'the node loses its listeners');
    listen(parent, 'parent');
    dispatcher.removeListeners(parent, true);
    assertEq(tap(), [], 'and with recursion its children too');
    dispatcher.removeListeners(null);
    dispatcher.removeListeners(null, true);
    [[], ['x'], [undefined], [5, true], [parent, true, 1]].forEach(function (args) {
        assertThrows(function () { dispatcher.removeListeners.apply(dispatcher, args); },
                     'js_vexel_EventDispatcher_removeEventListenersForTarget : wrong number of arguments',
                     JSON.stringify(args));
    });
    __bind.log(true);
    assertThrows(function () { dispatcher.removeListeners({}); }, 'Invalid Native Object');
})();

(function listenerKindsAndEvents() {
    var touch = new vx.EventListenerTouchOneByOne();
    assertEq([touch.init(), touch.isEnabled(), touch.isSwallowTouches()], [true, true, false]);
    touch.setSwallowTouches(true);
    touch.setEnabled(0);
    assertEq([touch.isSwallowTouches(), touch.isEnabled()], [true, false]);
    var twin = touch.clone();
    assert(twin instanceof vx.EventListenerTouchOneByOne && twin !== touch, 'a clone is of the most derived class');
    [vx.EventListenerFocus, vx.EventListenerKeyboard, vx.EventListenerMouse, vx.EventListenerTouchAllAtOnce].forEach(function (C) {
        var l = new C();
        assert(l instanceof vx.EventListener);
        assertEq(l.init(), true);
    });

    var m = new vx.EventMouse(1);
    assert(m instanceof vx.Event);
    assertEq([m.getButton(), m.getScrollX(), m.getType()], [-1, 0, 3]);
    m.setLocation(10, 20);
    m.setLocation(30, 50);
    assertEq([m.getLocationInView(), m.getPreviousLocationInView(), m.getStartLocationInView(), m.getLocationX(),
              m.getLocationY()], [{x: 30, y: 50}, {x: 10, y: 20}, {x: 10, y: 20}, 30, 50]);
    var d = m.getDelta();
    assert(Math.abs(d.x - 20) < 0.1 && Math.abs(d.y + 30) < 0.1, 'GL coordinates flip y: ' + JSON.stringify(d));
    assert(Math.abs(m.getLocation().x - m.getStartLocation().x - 20) < 0.1, 'the start point in GL coordinates');
    m.setScrollData(1.5, -2);
    m.setButton(2);
    assertEq([m.getScrollX(), m.getScrollY(), m.getButton()], [1.5, -2, 2]);

    assertThrows(function () { new vx.EventMouse(); }, 'js_vexel_EventMouse_constructor : Error processing arguments');
    assertThrows(function () { new vx.EventCustom(); }, 'js_vexel_EventCustom_constructor : Error processing arguments');
    assertThrows(function () { new vx.EventFocus(null); }, 'js_vexel_EventFocus_constructor : Error processing arguments');
    assertThrows(function () { new vx.EventAcceleration(5); },
                 'js_vexel_EventAcceleration_constructor : Error processing arguments');
    assertEq(new vx.EventFocus(null, null).getType(), 4);

    var own = new vx.EventDispatcher();
    assertEq(own.isEnabled(), false, 'a new dispatcher starts switched off');
    var got = 0;
    own.addCustomListener('ping', function () { ++got; });
    var ping = new vx.EventCustom('ping');
    own.dispatchEvent(ping);
    own.setEnabled(true);
    own.dispatchEvent(ping);
    dispatcher.dispatchEvent(ping);
    assertEq(got, 1, 'only the enabled dispatcher that holds the listener delivers');
    own.removeAllListeners();
    own.dispatchEvent(ping);
    assertEq(got, 1);
})();
