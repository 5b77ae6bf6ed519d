// What the hand-written core registration installs, and with which attributes.

(function lengths() {
    assertEq(vx.Node.prototype.onEnter.length, 0, 'onEnter');
    assertEq(vx.math.mat4TransformPoint.length, 3, 'mat4TransformPoint');
    assertEq(vx.GLProgram.create.length, 1, 'GLProgram.create');
    assertEq(vx.Sequence.create.length, 0, 'Sequence.create');
    assertEq(vx.ActionInterval.prototype._speed.length, 1, '_speed');
    assertEq(vx.pAdd.length, 1, 'pAdd');
})();

(function namespaceFunctionsAreReadOnlyAndPermanent() {
    var pAdd = vx.pAdd;
    assert(!delete vx.pAdd, 'pAdd deleted');
    vx.pAdd = function () { return 1; };
    assert(vx.pAdd === pAdd, 'pAdd overwritten');
    assert(!delete vx.registerTargetedDelegate, 'registerTargetedDelegate deleted');
    assert(!delete globalThis.garbageCollect, 'garbageCollect deleted');
    assertEq(garbageCollect(1, 2), undefined);
})();

(function prototypeFunctionsArePermanentButCanBeHidden() {
    assert(!delete vx.Node.prototype.setPosition, 'setPosition deleted');
    assertEq(typeof vx.Node.prototype.setPosition, 'function');
    var Moved = vx.Node.extend({
        setPosition: function (x, y) { this.seen = [x, y]; }
    });
    var node = new Moved();
    node.setPosition(3, 4);
    assertEq(node.seen, [3, 4]);
    assertEq(node.getPosition(), {x: 0, y: 0}, 'the override replaced the native');
    assert(Object.keys(vx.Node.prototype).indexOf('onEnter') >= 0, 'onEnter enumerable');
})();

(function namespacesAndClasses() {
    assertEq(typeof jsb.PolygonInfo, 'function');
    assertEq(typeof jsb.AutoPolygon.generatePolygon, 'function');
    assertEq(typeof vx.EventKeyboard, 'function');
    assertEq(typeof console.log, 'function');
    assertEq(typeof vx.math.quatMultiply, 'function');
    assertEq(typeof vx.EventTouch.prototype.getTouches, 'function');
    assertEq(typeof vx.Scheduler.prototype.scheduleCallbackForTarget, 'function');
    assertEq(typeof vx.Touch.prototype.retain, 'function');
    assertEq(typeof vx.MoveBy.prototype.release, 'function', 'inherited from Action');
    assertEq(vx.Menu._create.length, 0);
    assertEq(vx.MenuItemToggle._create.length, 1);
})();

(function pointAddition() {
    assertEq(vx.pAdd({x: 1, y: 2}, {x: 3, y: 4}), {x: 4, y: 6});
    assertThrows(function () { vx.pAdd({x: 1, y: 2}); }, 'wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { vx.pAdd(1, 2); }, 'Error processing arguments');
})();
