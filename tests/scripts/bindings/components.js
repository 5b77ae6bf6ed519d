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

(function aContainerAddsRemovesAndVisitsByName() {
    var node = vx.Node.create();
    var container = __core.container(node);
    assert(container instanceof vx.ComponentContainer);
    assertEq(container.isEmpty(), true);
    var five = vx.Component.create();
    five.setName('5');
    var ticks = 0;
    five.update = function () { ++ticks; };
    assertEq(container.add(five), true);
    var twin = vx.Component.create();
    twin.setName('5');
    assertEq(container.add(twin), false, 'the name is taken');
    assertThrows(function () { container.add(null); }, 'js_vexel_ComponentContainer_add : Error processing arguments');
    assert(container.getComponent('5') === five);
    assertEq(container.getComponent('6'), null);
    container.visit('0.5');
    assertEq(ticks, 1, 'a numeric string is a time step');
    assertThrows(function () { container.visit(undefined); },
                 'js_vexel_ComponentContainer_visit : Error processing arguments');
    assertThrows(function () { container.remove(true); }, 'js_vexel_ComponentContainer_remove : wrong number of arguments');
    assertThrows(function () { container.remove(vx.Component.prototype); }, 'Invalid Native Object');
    assertEq(typeof container.remove(null), 'boolean', 'null passes as no component');
    assertEq(container.remove(5), true, 'a number names the component');
    assertEq(container.isEmpty(), true);
    var other = vx.Component.create();
    other.setName('other');
    container.add(other);
    assertEq(container.remove(other), true);
    container.add(other);
    container.removeAll();
    assertEq(container.isEmpty(), true);
    assertThrows(function () { container.getComponent(); },
                 'js_vexel_ComponentContainer_get : wrong number of arguments: 0, was expecting 1');
})();
