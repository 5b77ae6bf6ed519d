// A binding converts every argument before it uses what an earlier one named: a later argument's
// valueOf or getter that lets go of the node (its only parent removing it) or of `this` leaves
// the call working on a native it still holds, never on freed memory.

// A node whose only owner is its parent: the autorelease pool has let go of it.
function heldOnlyBy(parent) {
    var node = new vx.Node();
    parent.addChild(node);
    __bind.drain();
    return node;
}

function dropping(node, value) {
    return {valueOf: function () { node.removeFromParent(); garbageCollect(); return value; }};
}

var a = new vx.Node(), b = new vx.Node();
a.retain();
b.retain();

(function anArgumentFreedByALaterOneIsStillHeld() {
    var child = heldOnlyBy(a);
    b.addChild(child, dropping(child, 3));
    assertEq(b.getChildrenCount(), 1, 'the child was added, held through the call');
    assertEq(child.getLocalZOrder(), 3);
    assertEq(child.getParent(), b);
    b.removeAllChildren();
})();

(function thisFreedByItsOwnArgumentIsStillHeld() {
    var cases = [
        function (node) { node.setColor({r: dropping(node, 10), g: 20, b: 30}); },
        function (node) { node.setPosition(dropping(node, 1), 2); },
        function (node) { node.convertToWorldSpace({x: dropping(node, 1), y: 2}); },
        function (node) { node.schedule(function () {}, dropping(node, 1)); },
        function (node) { node.scheduleOnce(function () {}, dropping(node, 1)); },
        function (node) {
            var matrix = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
            Object.defineProperty(matrix, 5, {get: function () { return dropping(node, 1).valueOf(); }});
            node.setAdditionalTransform(matrix);
        },
    ];
    cases.forEach(function (call, i) {
        var node = heldOnlyBy(a);
        call(node);
        assertEq(a.getChildrenCount(), 0, 'case ' + i + ': the node left its parent');
        __bind.drain();
    });
})();

a.release();
b.release();
