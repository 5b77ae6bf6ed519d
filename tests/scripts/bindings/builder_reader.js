// vx._Reader and vx.BuilderAnimationManager: reading ".vxbi" documents from script, the lists a
// script-controlled document leaves for its script, sequences run from script with their completion
// callback, and the argument forms of both classes.

(function classesAndConstructors() {
    assert(vx._Reader.extend === undefined && vx.BuilderAnimationManager.extend === undefined, 'no extend');
    var plain = new vx._Reader();
    assert(plain instanceof vx._Reader);
    plain.setVXBRootPath('docs/');
    var child = new vx._Reader(plain);
    assert(child instanceof vx._Reader && child !== plain, 'one new reader');
    assertEq(child.getVXBRootPath(), 'docs/', 'made from the given reader');
    [[null], [null, null], [null, null, null], [null, null, null, null]].forEach(function (args) {
        var reader = new (Function.prototype.bind.apply(vx._Reader, [null].concat(args)))();
        assert(reader.getAnimationManager() instanceof vx.BuilderAnimationManager, args.length + ' nulls');
    });
    [[3], [null, 'x'], [null, null, null, null, null], [new vx.BuilderAnimationManager()]].forEach(function (args) {
        assertThrows(function () { new (Function.prototype.bind.apply(vx._Reader, [null].concat(args)))(); },
                     'js_vexel_builder_VXBReader_constructor : wrong number of arguments', JSON.stringify(args));
    });
    assertThrows(function () { new vx._Reader({}); }, 'Invalid Native Object');
    var manager = new vx.BuilderAnimationManager();
    assertEq(manager.init(), true);
    assertThrows(function () { vx._Reader.setResolutionScale(); },
                 'js_vexel_builder_VXBReader_setResolutionScale : wrong number of arguments');
    assertThrows(function () { vx._Reader.setResolutionScale('big'); },
                 'js_vexel_builder_VXBReader_setResolutionScale : Error processing arguments');
    vx._Reader.setResolutionScale(1);
})();

(function managerMethods() {
    var manager = new vx.BuilderAnimationManager();
    assertEq(manager.getSequenceId('none'), -1);
    assertEq(manager.getSequenceDuration('none'), 0);
    assertEq(manager.getRunningSequenceName(), null);
    manager.runAnimationsForSequenceNamed('typo');
    manager.runAnimationsForSequenceIdTweenDuration(7, 0.5);
    manager.setRootContainerSize({width: 30, height: 40});
    assertEq(manager.getRootContainerSize(), {width: 30, height: 40});
    assertEq(manager.getContainerSize(null), {width: 30, height: 40}, 'null: the root container size');
    var parent = new vx.Node();
    parent.setContentSize(10, 20);
    var node = new vx.Node();
    parent.addChild(node);
    assertEq(manager.getContainerSize(parent), {width: 10, height: 20}, "the node's content size");
    manager.setRootNode(node);
    assert(manager.getRootNode() === node);
    manager.setAutoPlaySequenceId(3);
    assertEq(manager.getAutoPlaySequenceId(), 3);
    manager.setDocumentControllerName('Ctl');
    assertEq(manager.getDocumentControllerName(), 'Ctl');
    manager.addDocumentOutletName('a');
    manager.addDocumentOutletNode(node);
    manager.addDocumentCallbackName('cb');
    manager.addDocumentCallbackNode(node);
    manager.addDocumentCallbackControlEvents(32);
    assertEq(manager.getDocumentOutletNames(), ['a']);
    assert(manager.getDocumentOutletNodes()[0] === node);
    assertEq(manager.getDocumentCallbackNames(), ['cb']);
    assert(manager.getDocumentCallbackNodes()[0] === node);
    assertEq(manager.getDocumentCallbackControlEvents(), [32]);
    assertEq(manager.getKeyframeCallbacks(), []);
    manager.setBaseValue(5, node, 'opacity');
    manager.setObject(null, node, 'displayFrame');
    manager.setCallFunc(vx.CallFunc.create(function () {}), '1:cb');
    manager.moveAnimationsFromNode(node, parent);
    assertEq(manager.getLastCompletedSequenceName(), '');
    assertEq(manager.actionForCallbackChannel(null), null);
    assertEq(manager.actionForSoundChannel(null), null);
    manager.setSequences([]);
    manager.setSequences([node, 3, {}].slice(1));
    assertThrows(function () { manager.setSequences(3); },
                 'js_vexel_builder_VXBAnimationManager_setSequences : Error processing arguments');
    assertThrows(function () { manager.setSequences([node]); },
                 'js_vexel_builder_VXBAnimationManager_setSequences : Error processing arguments');
    // Objects of another class are refused, not taken for what the parameter names.
    assertThrows(function () { manager.setDelegate(node); },
                 'js_vexel_builder_VXBAnimationManager_setDelegate : Error processing arguments');
    manager.setDelegate(null);
    assertThrows(function () { manager.setRootNode(manager); },
                 'js_vexel_builder_VXBAnimationManager_setRootNode : Error processing arguments');
    assertThrows(function () { manager.setRootNode({}); }, 'Invalid Native Object');
    assertThrows(function () { manager.getSequenceId(); },
                 'js_vexel_builder_VXBAnimationManager_getSequenceId : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { manager.runAnimationsForSequenceNamedTweenDuration('a', NaN); },
                 'js_vexel_builder_VXBAnimationManager_runAnimationsForSequenceNamedTweenDuration : Error processing arguments');
    assertThrows(function () { vx.BuilderAnimationManager.prototype.debug.call({}); },
                 'js_vexel_builder_VXBAnimationManager_debug : Invalid Native Object');
    manager.debug();
})();

(function readerMethodsOutsideARead() {
    var reader = new vx._Reader();
    assertEq(reader.readUTF8(), '');
    assertEq(reader.readCallbackKeyframesForSeq(null), false);
    assertEq(reader.readSoundKeyframesForSeq(null), false);
    reader.addOwnerOutletName('o');
    reader.addOwnerOutletNode(new vx.Node());
    reader.addOwnerCallbackControlEvents(4);
    assertEq(reader.getOwnerOutletNames(), ['o']);
    assertEq(reader.getOwnerOutletNodes().length, 1);
    assertEq(reader.getOwnerCallbackControlEvents(), [4]);
    assertEq(reader.getOwnerCallbackNames(), []);
    assertEq(reader.getOwnerCallbackNodes(), []);
    var manager = new vx.BuilderAnimationManager();
    reader.setAnimationManager(manager);
    assert(reader.getAnimationManager() === manager);
    reader.addDocumentCallbackControlEvents(8);
    assertEq(manager.getDocumentCallbackControlEvents(), [8], 'appended to the current manager');
    reader.setAnimationManager(null);
    assertEq(reader.getAnimationManager(), null);
    reader.addDocumentCallbackControlEvents(8);
    assertEq(reader.getAnimationManagersForNodes(), []);
    assertEq(reader.getNodesWithAnimationManagers(), []);
})();

(function readingFunctionsAndTheirFailures() {
    var reader = vx._Reader.create();
    assert(reader instanceof vx._Reader);
    assert(vx._Reader.create() !== reader, 'a new reader on every call');
    assertEq(reader.load('missing.vxbi'), null);
    assertEq(vx._Reader.loadScene.call(reader, 'missing'), null, 'a failed read is no empty scene');
    assert(reader.load('proxy') instanceof vx.Node, 'with or without the suffix');
    assert(reader.load('proxy.vxbi', 5) instanceof vx.Node, 'a number owner reads as none');
    assert(reader.load('proxy.vxbi', null, {width: 64, height: 64}) instanceof vx.Node);
    assertThrows(function () { vx._Reader.loadScene.call(reader, 'proxy.vxbi', 5); }, 'Invalid Native Object');
    assertThrows(function () { vx._Reader.loadScene('proxy.vxbi'); }, 'Invalid Native Object');
    assertThrows(function () { vx._Reader.prototype.load.call({}, 'proxy.vxbi'); }, 'Invalid Native Object');
    assertThrows(function () { reader.load(null); }, 'Error processing arguments');
    assertThrows(function () { reader.load('proxy.vxbi', null, 7); }, 'Error processing arguments');
    ['create', 'loadScene'].forEach(function (name) {
        var d = Object.getOwnPropertyDescriptor(vx._Reader, name);
        assert(d && !d.writable && !d.configurable && !d.enumerable && d.value.length === 2, name);
    });
    var d = Object.getOwnPropertyDescriptor(vx._Reader.prototype, 'load');
    assert(d && !d.writable && !d.configurable, 'load');
})();

(function aDocumentIsDrawn() {
    var reader = vx._Reader.create();
    var scene = vx._Reader.loadScene.call(reader, 'proxy.vxbi');
    assert(vx._Reader.loadScene.call(reader, 'proxy.vxbi', new vx.Node(), {width: 64, height: 64}) instanceof vx.Scene);
    assert(scene instanceof vx.Scene);
    // The scene's default camera comes first.
    var children = scene.getChildren();
    var root = children[children.length - 1];
    assert(root instanceof vx.Node, 'the proxy root is a plain node to scripts');
    assertEq(root.getChildrenCount(), 2);
    __bind.runScene(scene);
    __bind.tick(2);
    var red = __bind.pixel(20, 20);
    assert(red[0] > 200 && red[1] < 50 && red[2] < 50, 'the sprite is drawn: ' + red);
    var clear = __bind.pixel(50, 50);
    assert(clear[0] < 50, 'nothing elsewhere: ' + clear);
})();

(function aScriptControlledDocumentLeavesItsListsAndRunsItsSequences() {
    var reader = vx._Reader.create();
    var owner = new vx.Node();
    var root = reader.load('story.vxbi', owner);
    assert(root instanceof vx.Node);
    var manager = reader.getAnimationManager();
    assert(manager instanceof vx.BuilderAnimationManager);
    assertEq(manager.getKeyframeCallbacks(), ['1:onHalf']);
    assertEq(manager.getDocumentOutletNames(), ['root']);
    assert(manager.getDocumentOutletNodes()[0] === root);
    assertEq(reader.getOwnerOutletNames(), ['play']);
    assertEq(reader.getOwnerCallbackNames(), ['onPlay']);
    assertEq(reader.getOwnerCallbackControlEvents(), [1]);
    assert(reader.getOwnerCallbackNodes()[0] === reader.getOwnerOutletNodes()[0], 'the menu item');
    var nodes = reader.getNodesWithAnimationManagers();
    var managers = reader.getAnimationManagersForNodes();
    assertEq(nodes.length, managers.length);
    assert(nodes[0] === root && managers[0] === manager, 'the document root and its manager');
    assertEq(manager.getSequenceId('outro'), 1);
    assertEq(manager.getSequenceDuration('intro'), 1);

    var scene = new vx.Scene();
    scene.addChild(root);
    __bind.runScene(scene);
    var halves = 0;
    manager.setCallFunc(vx.CallFunc.create(function () { ++halves; }), '1:onHalf');
    var target = {name: 'target'};
    var calls = [];
    manager.setCompletedAnimationCallback(target, function () { calls.push(this); });
    manager.runAnimationsForSequenceNamed('intro');
    assertEq(manager.getRunningSequenceName(), 'intro');
    __bind.tick(75);
    assertEq(halves, 1, 'the callback keyframe played the registered action');
    assertEq(calls.length, 1, 'one completion');
    assert(calls[0] === target, 'called with the target as this');
    assertEq(manager.getLastCompletedSequenceName(), 'intro');
    manager.runAnimationsForSequenceIdTweenDuration(1, 0);
    __bind.tick(40);
    assertEq(calls.length, 2, 'once per completed sequence');

    // Only a target: nothing is called at the end of a sequence.
    manager.setCompletedAnimationCallback(target);
    manager.runAnimationsForSequenceNamedTweenDuration('outro', 0);
    __bind.tick(40);
    assertEq(calls.length, 2);
    assertThrows(function () { vx.BuilderAnimationManager.prototype.setCompletedAnimationCallback.call({}, 1); },
                 'Invalid Native Object');
    // A script-controlled root and its manager hold each other (the manager keeps the root among its
    // outlets): the script lets go of the manager once it has read what it needs.
    root.setUserObject(null);
})();
