// Reference counts, the lifecycle handshake of script subclasses and the node conveniences.

(function overrideThatCallsTheBaseRunsTheEngineBodyOnce() {
    var log = [];
    var Child = vx.Node.extend({
        onEnter: function () { log.push('child'); this._super(); }
    });
    var Parent = vx.Node.extend({
        onEnter: function () { log.push('override'); this._super(); log.push('after base'); }
    });
    var parent = new Parent();
    var child = new Child();
    parent.addChild(child);
    __bind.enter(parent);
    assertEq(log, ['override', 'child', 'after base'], 'children are entered from the base call');
    assert(__core.running(parent) && __core.running(child), 'both bodies ran');
})();

(function overrideWithoutTheBaseSuppressesTheEngineBody() {
    var exits = 0;
    var Keeper = vx.Node.extend({ onExit: function () { exits++; } });
    var parent = new Keeper();
    var child = new vx.Node();
    parent.addChild(child);
    __bind.enter(parent);
    __bind.exit(parent);
    assertEq(exits, 1);
    assert(__core.running(parent), 'the node stays marked running');
    assert(__core.running(child), 'the child received no exit');
})();

(function nodesWithoutAnOverride() {
    var plain = new vx.Node();
    assert(vx.Node.prototype.onEnter === plain.onEnter, 'the property is the native itself');
    __bind.enter(plain);
    assert(__core.running(plain), 'the engine body ran directly');
    var other = new vx.Node();
    other.onEnter();
    assert(__core.running(other), 'a direct base call runs the body');
    other.onExit();
    assert(!__core.running(other));
})();

(function aBaseCallOnAForeignNodeDoesNotSkipTheNextOverride() {
    var called = 0;
    var Scripted = vx.Node.extend({ onEnter: function () { called++; this._super(); } });
    var foreign = __core.foreignNode();
    var child = new Scripted();
    foreign.addChild(child);
    foreign.onEnter();
    assert(__core.running(foreign));
    assertEq(called, 1, 'the script child entered by the foreign body runs its override');
    assert(__core.running(child));
    var node = new Scripted();
    __bind.enter(node);
    assertEq(called, 2, 'the override of the next script node still runs');
    assert(__core.running(node));
})();

(function twoFormSetters() {
    var a = new vx.Node();
    var b = new vx.Node();
    a.setPosition(10, 20);
    b.setPosition({x: 10, y: 20});
    assertEq(a.getPosition(), b.getPosition());
    assertEq(a.getPosition(), {x: 10, y: 20});
    a.setPosition('3', true);
    assertEq(a.getPosition(), {x: 3, y: 1}, 'numbers through ToNumber');
    a.setPosition({x: NaN, y: 0});
    assert(isNaN(a.getPosition().x), 'NaN is accepted');
    assertThrows(function () { a.setPosition(); }, 'wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { a.setPosition(1, 2, 3); }, 'wrong number of arguments: 3, was expecting 1');
    assertThrows(function () { a.setPosition(5); }, 'Error processing arguments');
    a.setContentSize(30, 40);
    assertEq(a.getContentSize(), {width: 30, height: 40});
    a.setContentSize({width: 7, height: 8});
    assertEq(a.getContentSize(), {width: 7, height: 8});
    a.setAnchorPoint(0.25, 0.75);
    assertEq(a.getAnchorPoint(), {x: 0.25, y: 0.75});
    assertThrows(function () { vx.Node.prototype.setPosition.call({}, 1, 2); }, 'Invalid Native Object');
})();

(function colourSetter() {
    var node = new vx.Node();
    node.setColor({r: 10, g: 20, b: 30});
    assertEq(node.getColor(), {r: 10, g: 20, b: 30});
    assertThrows(function () { node.setColor(); },
                 'js_vexel_Node_setColor : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { node.setColor(5); }, 'js_vexel_Node_setColor : Error processing arguments');
})();

(function conversionsToWorldSpace() {
    var parent = new vx.Node();
    var child = new vx.Node();
    parent.setPosition(10, 20);
    child.setPosition(1, 2);
    child.setContentSize(4, 6);
    child.setAnchorPoint(0.5, 0.5);
    parent.addChild(child);
    assertEq(child.convertToWorldSpace(), {x: 9, y: 19}, 'the point (0, 0)');
    assertEq(child.convertToWorldSpace({x: 1, y: 1}), {x: 10, y: 20});
    assertEq(child.convertToWorldSpaceAR(), {x: 11, y: 22});
    assertThrows(function () { child.convertToWorldSpace({x: NaN, y: 0}); },
                 'js_vexel_VXNode_convertToWorldSpace : Error processing arguments');
    assertThrows(function () { child.convertToWorldSpaceAR(1, 2); },
                 'js_vexel_VXNode_convertToWorldSpaceAR : wrong number of arguments: 2, was expecting 0 or 1');
})();

(function pauseAndResumeTakeTheScriptSchedulesAlong() {
    var scene = new vx.Scene();
    var node = new vx.Node();
    scene.addChild(node);
    __bind.runScene(scene);
    var first = 0;
    var second = 0;
    node.schedule(function () { first++; }, 0);
    node.schedule(function () { second++; }, 0);
    __bind.tick(2);
    assert(first > 0 && second > 0, 'both schedules run');
    node.pause();
    var paused = [first, second];
    __bind.tick(3);
    assertEq([first, second], paused, 'both paused');
    node.resume();
    __bind.tick(2);
    assert(first > paused[0] && second > paused[1], 'both resumed');
    assertThrows(function () { node.pause(1); }, 'js_vexel_Node_pause : wrong number of arguments: 1, was expecting 0');
    assertThrows(function () { vx.Node.prototype.resume.call({}); }, 'js_vexel_Node_resume : Invalid Native Object');
})();

(function aNodeWithoutASchedulerSchedulesNothing() {
    var scene = new vx.Scene();
    var node = new vx.Node();
    scene.addChild(node);
    __bind.runScene(scene);
    var ran = 0;
    var tick = function () { ran++; };
    node.update = tick;
    node.setScheduler(null);
    node.schedule(tick, 0);
    node.scheduleOnce(tick);
    node.scheduleUpdate();
    node.scheduleUpdateWithPriority(2);
    __bind.tick(2);
    assertEq(ran, 0, 'nothing was scheduled');
    node.unschedule(tick);
    node.unscheduleUpdate();
    node.unscheduleAllCallbacks();
    node.pause();
    node.resume();
})();

(function retainAndRelease() {
    var node = new vx.Node();
    node.retain();
    __bind.drain();
    assertEq(node.getPosition(), {x: 0, y: 0}, 'kept alive by the script retain');
    node.release();
    assertThrows(function () { node.getPosition(); }, 'Invalid Native Object');
    assertThrows(function () { node.retain(); }, 'js_vexel_retain : Invalid Native Object');
    assertThrows(function () { node.release(); }, 'js_vexel_release : Invalid Native Object');
})();
