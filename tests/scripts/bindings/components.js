// vx.Component and vx.ComponentContainer; script subclasses get onEnter, onExit and update.

(function namesEnablingAndOwners() {
    var component = vx.Component.create();
    assert(component instanceof vx.Component);
    assertEq(component.isEnabled(), true);
    [[0, false], ['', false], [null, false], ['no', true], [{}, true]].forEach(function (c) {
        component.setEnabled(c[0]);
        assertEq(component.isEnabled(), c[1], 'setEnabled(' + JSON.stringify(c[0]) + ')');
    });
    component.setName(5);
    assertEq(component.getName(), '5');
    assertEq(component.getOwner(), null, 'never added');
    var node = vx.Node.create();
    component.setOwner(node);
    assert(component.getOwner() === node);
    component.setOwner(null);
    assertEq(component.getOwner(), null);
    assertEq(component.init(), true);
    assertThrows(function () { component.setOwner(3); }, 'js_vexel_Component_setOwner : Error processing arguments');
    assertThrows(function () { component.setName(null); }, 'js_vexel_Component_setName : Error processing arguments');
    assertThrows(function () { vx.Component.create(1); }, 'js_vexel_Component_create : wrong number of arguments');
})();

(function scriptComponentsGetTheirEvents() {
    var events = [];
    var mover = new vx.Component();
    mover.onEnter = function () { events.push('enter'); };
    mover.onExit = function () { events.push('exit'); };
    mover.update = function (dt) { events.push(typeof dt); };
    assert(mover instanceof vx.Component);
    mover.setName('mover');
    var scene = new vx.Scene();
    var node = vx.Node.create();
    scene.addChild(node);
    assertEq(node.addComponent(mover), true);
    __core.scheduleUpdate(node);
    assert(mover.getOwner() === node);
    assert(node.getComponent('mover') === mover, 'the same script object');
    __bind.runScene(scene);
    __bind.tick(3);
    assert(events[0] === 'enter', 'entered first: ' + events);
    assert(events.indexOf('number') > 0, 'updated with a time step: ' + events);
    var other = vx.Component.create();
    other.setName('other');
    node.addComponent(other);
    assertEq(node.removeComponent('other'), true);
    assertEq(other.getOwner(), null, 'a removed component has no owner');
    var before = events.length;
    node.removeFromParent();
    assertEq(events[before], 'exit');
})();

(function theContainerClassIsReachableOnlyAsAPrototype() {
    var proto = vx.ComponentContainer.prototype;
    [['visit', [0.5], 'visit'], ['remove', ['a'], 'remove'], ['removeAll', [], 'removeAll'],
     ['add', [vx.Component.create()], 'add'], ['isEmpty', [], 'isEmpty'], ['getComponent', ['a'], 'get']].forEach(function (c) {
        assertThrows(function () { proto[c[0]].apply(proto, c[1]); },
                     'js_vexel_ComponentContainer_' + c[2] + ' : Invalid Native Object');
    });
    assertEq(proto.getComponent.length, 1);
    assertEq(proto.remove.length, 1);
})();
