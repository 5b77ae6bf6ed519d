// Script functions handed to the engine as callbacks.

(function enterCallbackRunsWithTheNodeAsThis() {
    var node = vx.Node.create();
    var calls = [];
    node.setOnEnterCallback(function () { calls.push([this === node, arguments.length]); });
    __bind.enter(node);
    assertEq(calls, [[true, 0]]);
    assertEq(node.getOnEnterCallback(), null, 'a stored callback cannot be read back');
    __bind.exit(node);
})();

(function aSecondCallbackReplacesTheFirst() {
    var node = vx.Node.create();
    var seen = [];
    node.setOnEnterCallback(function () { seen.push('first'); });
    node.setOnEnterCallback(function () { seen.push('second'); });
    __bind.enter(node);
    __bind.exit(node);
    node.setOnEnterCallback(null);
    __bind.enter(node);
    __bind.exit(node);
    assertEq(seen, ['second'], 'null clears the slot');
})();

(function aThrowingCallbackIsReportedAndTheNodeStillEnters() {
    var node = vx.Node.create();
    var exits = 0;
    node.setOnEnterCallback(function () { throw new Error('enter failed'); });
    node.setOnExitCallback(function () { ++exits; });
    __bind.log(true);
    __bind.enter(node);
    assert(__bind.log().indexOf('enter failed') >= 0, 'the error is reported: ' + __bind.log());
    assertEq(node.isRunning(), true);
    __bind.exit(node);
    assertEq(exits, 1);
})();

(function enumerationStopsOnTruthyResults() {
    var root = vx.Node.create();
    for (var i = 0; i < 3; ++i) {
        var child = vx.Node.create();
        child.setName('enemy');
        child.setTag(i);
        root.addChild(child);
    }
    [[1, [0]], ['yes', [0]], [undefined, [0, 1, 2]], [0, [0, 1, 2]]].forEach(function (c) {
        var visited = [];
        root.enumerateChildren('enemy', function (node) { visited.push(node.getTag()); return c[0]; });
        assertEq(visited, c[1], 'a predicate answering ' + String(c[0]));
    });
    var visited = [];
    root.enumerateChildren('enemy', function (node) { visited.push(node.getTag()); throw new Error('x'); });
    assertEq(visited, [0, 1, 2], 'a throwing predicate counts as false');
    assertThrows(function () { root.enumerateChildren('enemy', 5); },
                 'js_vexel_Node_enumerateChildren : Error processing arguments', 'the engine needs a predicate');
})();

(function callbacksLiveAsLongAsTheirNode() {
    var node = vx.Node.create();
    var parent = vx.Node.create();
    parent.addChild(node);
    var entered = 0;
    node.setOnEnterCallback(function () { ++entered; });
    __bind.gc();
    __bind.enter(parent);
    __bind.exit(parent);
    assertEq(entered, 1, 'a collection does not take the function while the node holds it');
})();
