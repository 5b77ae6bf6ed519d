// The action manager: adding, finding, counting and removing actions per target, pausing and
// resuming, stepping a manager of the script's own, and its script subclasses.

function delay(tag, flags) {
    var a = vx.DelayTime.create(10);
    if (tag !== undefined) a.setTag(tag);
    if (flags !== undefined) a.setFlags(flags);
    return a;
}

(function findCountAndRemove() {
    var manager = new vx.ActionManager();
    var node = vx.Node.create();
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 0);
    assertEq(manager.getNumberOfRunningActionsInTarget(null), 0);
    var first = delay(5), second = delay(5), other = delay(6);
    manager.addAction(first, node, false);
    manager.addAction(second, node, false);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 2);
    assert(first.getTarget() === node, 'started on the target at once');
    manager.addAction(other, node, false);
    assert(manager.getActionByTag(5, node) === first, 'the first with the tag');
    assertEq(manager.getActionByTag(7, node), null);
    assertEq(manager.getActionByTag(5, null), null);
    manager.removeActionByTag(5, node);
    assert(manager.getActionByTag(5, node) === second, 'the one added first went');
    manager.addAction(delay(5), node, false);
    manager.removeAllActionsByTag(5, node);
    assertEq(manager.getActionByTag(5, node), null);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 1);
    manager.removeAction(other);
    manager.removeAction(null);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 0);

    manager.addAction(delay(1, 2), node, false);
    manager.addAction(delay(2, 3), node, false);
    manager.addAction(delay(3, 4), node, false);
    manager.removeActionsByFlags(0, node);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 3, 'flags 0 removes nothing');
    manager.removeActionsByFlags(2, node);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 1, 'those with the bit of 2');
    assertEq(manager.getActionByTag(3, node).getFlags(), 4);
    manager.removeAllActionsFromTarget(null);
    manager.removeAllActionsFromTarget(node);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 0);
    var n2 = vx.Node.create();
    manager.addAction(delay(), node, false);
    manager.addAction(delay(), n2, false);
    manager.removeAllActions();
    assertEq([manager.getNumberOfRunningActionsInTarget(node), manager.getNumberOfRunningActionsInTarget(n2)], [0, 0]);
    // The remove, pause and resume methods do nothing for null.
    manager.removeActionByTag(1, null);
    manager.removeAllActionsByTag(1, null);
    manager.removeActionsByFlags(1, null);
    manager.pauseTarget(null);
    manager.resumeTarget(null);
})();

(function stepping() {
    var manager = new vx.ActionManager();
    var node = vx.Node.create();
    manager.addAction(vx.MoveBy.create(1, {x: 100, y: 0}), node, false);
    // An interval action's first step starts it at time 0.
    manager.update(0.1);
    assertEq(node.getPositionX(), 0);
    manager.update(0.5);
    assertEq(node.getPositionX(), 50, 'half a second');
    manager.pauseTarget(node);
    manager.update(0.25);
    assertEq(node.getPositionX(), 50, 'a paused target does not move');
    manager.resumeTarget(node);
    manager.update(0.5);
    assertEq(node.getPositionX(), 100);
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 0, 'done actions are removed');
    var paused = vx.Node.create();
    manager.addAction(vx.MoveBy.create(1, {x: 10, y: 0}), paused, true);
    manager.update(1);
    manager.update(1);
    assertEq(paused.getPositionX(), 0, 'added paused');
    assertThrows(function () { manager.update(NaN); }, 'js_vexel_ActionManager_update : Error processing arguments');
})();

(function pauseAllAndResume() {
    var manager = new vx.ActionManager();
    var a = vx.Node.create(), b = vx.Node.create(), c = vx.Node.create();
    manager.addAction(delay(), a, false);
    manager.addAction(delay(), b, true);
    manager.addAction(delay(), c, false);
    var paused = manager.pauseAllRunningActions();
    assert(Array.isArray(paused));
    assertEq(paused.length, 2);
    assert(paused[0] === a && paused[1] === c, 'the unpaused targets in entry order');
    assertEq(manager.pauseAllRunningActions(), [], 'nothing left to pause');
    manager.resumeTargets(paused);
    var again = manager.pauseAllRunningActions();
    assert(again.length === 2 && again[0] === a && again[1] === c, 'resumed both');
    manager.resumeTargets([a, 5, {}, null, undefined]);
    var once = manager.pauseAllRunningActions();
    assert(once.length === 1 && once[0] === a, 'only the node was resumed');
    assertThrows(function () { manager.resumeTargets([c, manager]); },
                 'js_vexel_ActionManager_resumeTargets : Error processing arguments', 'a bound object of another class');
    assertEq(manager.pauseAllRunningActions(), [], 'a refused list resumes nothing');
    manager.resumeTargets([]);
    var sparse = [];
    sparse[3] = c;
    manager.resumeTargets(sparse);
    assert(manager.pauseAllRunningActions()[0] === c, 'holes are skipped');
    assertThrows(function () { manager.resumeTargets(5); }, 'js_vexel_ActionManager_resumeTargets : Error processing arguments');
    assertThrows(function () { manager.resumeTargets({length: 1, 0: a}); }, 'js_vexel_ActionManager_resumeTargets : Error processing arguments');
    // An element whose getter throws is skipped without an error.
    var throwing = [b];
    Object.defineProperty(throwing, 1, { get: function () { throw new Error('unreadable'); } });
    manager.resumeTargets(throwing);
    assertEq(manager.pauseAllRunningActions()[0], b);
})();

(function argumentChecks() {
    var manager = new vx.ActionManager();
    var node = vx.Node.create();
    __bind.log(true);
    assertThrows(function () { manager.addAction(delay(), node); },
                 'js_vexel_ActionManager_addAction : wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { manager.addAction(delay(), node, false, 1); },
                 'js_vexel_ActionManager_addAction : wrong number of arguments: 4, was expecting 3');
    assertEq(__bind.log(), '');
    var fails = [
        [function () { manager.getActionByTag(5, undefined); }, 'js_vexel_ActionManager_getActionByTag : Error processing arguments'],
        [function () { manager.getActionByTag(5, {}); }, 'Invalid Native Object'],
        [function () { manager.getActionByTag(NaN, node); }, 'js_vexel_ActionManager_getActionByTag : Error processing arguments'],
        [function () { manager.getActionByTag(5, delay()); }, 'js_vexel_ActionManager_getActionByTag : Error processing arguments'],
        [function () { manager.addAction(null, node, false); }, 'js_vexel_ActionManager_addAction : Error processing arguments'],
        [function () { manager.addAction(delay(), null, false); }, 'js_vexel_ActionManager_addAction : Error processing arguments'],
        [function () { manager.addAction(node, node, false); }, 'js_vexel_ActionManager_addAction : Error processing arguments'],
    ];
    fails.forEach(function (c, i) { assertThrows(c[0], c[1], 'failure ' + i); });
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 0, 'refused calls add nothing');
})();

(function theDirectorsManagerAndSubclasses() {
    var node = vx.Node.create();
    var manager = node.getActionManager();
    assert(manager instanceof vx.ActionManager);
    assert(manager === vx.Director.getInstance().getActionManager(), 'one script object');
    node.runAction(delay(9));
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 1);
    assert(manager.getActionByTag(9, node) instanceof vx.DelayTime, 'of the action\'s own class');
    manager.removeAllActionsFromTarget(node);

    assertEq(typeof vx.ActionManager.extend, 'function');
    var own = new vx.ActionManager();
    assertThrows(function () { own.ctor(); }, 'js_vexel_ActionManager_ctor : the object already has a native object');
    own.addAction(delay(), node, false);
    assertEq(own.getNumberOfRunningActionsInTarget(node), 1, 'a manager of its own');
    assertEq(manager.getNumberOfRunningActionsInTarget(node), 0);
    own.removeAllActions();

    // A script-made manager that nothing retains is gone after the frame.
    var loose = new vx.ActionManager();
    __bind.drain();
    assertThrows(function () { loose.removeAllActions(); }, 'js_vexel_ActionManager_removeAllActions : Invalid Native Object');
})();
