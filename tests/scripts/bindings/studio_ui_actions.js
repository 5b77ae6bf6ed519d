// vxs.ActionObject and vxs.ActionManager: the named UI actions of a UI file, played, paused and
// stopped from script, with their argument forms and the life of the manager's singleton.

(function classesAndConstruction() {
    assert(vxs.ActionObject.extend === undefined && vxs.ActionManager.extend === undefined, 'no extend');
    var action = new vxs.ActionObject();
    assert(action instanceof vxs.ActionObject);
    assertEq(action.getName(), '');
    assertEq(action.isPlaying(), false);
    var made = null;
    vxs.ActionObject.prototype._ctor = function (a, b) { made = [a, b]; };
    new vxs.ActionObject(1, 'two');
    delete vxs.ActionObject.prototype._ctor;
    assertEq(made, [1, 'two'], '_ctor gets the arguments');
})();

(function accessorsAndConversions() {
    var action = new vxs.ActionObject();
    action.setName('walk');
    assertEq(action.getName(), 'walk');
    action.setUnitTime(0.25);
    assertEq(action.getUnitTime(), 0.25);
    action.setCurrentTime(1.5);
    assertThrows(function () { action.setCurrentTime(NaN); },
                 'js_vexel_studio_ActionObject_setCurrentTime : Error processing arguments');
    assertEq(action.getCurrentTime(), 1.5, 'unchanged by a refused time');
    [['', false], [{}, true], [0, false], ['x', true], [undefined, false]].forEach(function (c) {
        action.setLoop(c[0]);
        assertEq(action.getLoop(), c[1], 'setLoop(' + JSON.stringify(c[0]) + ')');
    });
    assertEq(action.getTotalTime(), 0);
    action.addActionNode(null);
    action.removeActionNode(null);
    assertThrows(function () { action.addActionNode(new vxs.ActionObject()); },
                 'js_vexel_studio_ActionObject_addActionNode : Error processing arguments');
    assertThrows(function () { action.setName(); },
                 'js_vexel_studio_ActionObject_setName : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { vxs.ActionObject.prototype.getName.call({}); },
                 'js_vexel_studio_ActionObject_getName : Invalid Native Object');
})();

(function playForms() {
    var action = new vxs.ActionObject();
    action.play();
    action.play(null);
    assertThrows(function () { action.play(3); }, 'js_vexel_studio_ActionObject_play : wrong number of arguments');
    assertThrows(function () { action.play(null, null); }, 'js_vexel_studio_ActionObject_play : wrong number of arguments');
    assertThrows(function () { action.play({}); }, 'Invalid Native Object');
    // An engine object of another class is no completion action.
    assertThrows(function () { action.play(new vxs.ActionObject()); },
                 'js_vexel_studio_ActionObject_play : wrong number of arguments');
    var done = 0;
    action.play(vx.CallFunc.create(function () { ++done; }));
    action.pause();
    action.stop();
    assertEq(action.isPlaying(), false);
})();

(function initWithBinaryNeverReachesTheEngine() {
    var action = new vxs.ActionObject();
    assertThrows(function () { action.initWithBinary(null, null, null); },
                 'js_vexel_studio_ActionObject_initWithBinary : Error processing arguments');
    assertThrows(function () { action.initWithBinary(null, null); },
                 'js_vexel_studio_ActionObject_initWithBinary : wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { action.initWithBinary({}, null, null); }, 'Invalid Native Object');
    assertThrows(function () { action.initWithBinary(null, null, {}); }, 'Invalid Native Object');
    var manager = vxs.ActionManager.getInstance();
    assertThrows(function () { manager.initWithBinary('a.json', null, null, null); },
                 'js_vexel_studio_ActionManagerEx_initWithBinary : Error processing arguments');
    assertThrows(function () { manager.initWithBinary('a.json', {}, null, null); },
                 'Invalid Native Object');
    assertThrows(function () { manager.initWithBinary('a.json', null, null); },
                 'js_vexel_studio_ActionManagerEx_initWithBinary : wrong number of arguments: 3, was expecting 4');
})();

(function theManagerFindsPlaysAndStopsTheActionsOfAUIFile() {
    var screen = __editor.loadUI('actions.json');
    assert(screen, 'the UI file is read');
    var scene = new vx.Scene();
    scene.addChild(screen);
    __bind.runScene(scene);
    var manager = vxs.ActionManager.getInstance();
    assert(manager === vxs.ActionManager.getInstance(), 'one script object for the singleton');
    assertEq(manager.getActionByName('actions.json', 'missing'), null);
    assertEq(manager.getActionByName('other.json', 'slide'), null);
    var slide = manager.getActionByName('ui/actions.json', 'slide');
    assert(slide instanceof vxs.ActionObject, 'found by the part after the last "/"');
    slide.tag = 'kept';
    assert(manager.getActionByName('actions.json', 'slide') === slide, 'the same script object');
    assertEq(slide.getName(), 'slide');
    assert(Math.abs(slide.getUnitTime() - 0.1) < 1e-6, 'the unit time read');
    assert(Math.abs(slide.getTotalTime() - 2) < 1e-5, 'twenty frames of 0.1 s: ' + slide.getTotalTime());

    var played = manager.playActionByName('actions.json', 'slide');
    assert(played === slide && slide.isPlaying(), 'played');
    assert(manager.stopActionByName('actions.json', 'slide') === slide && !slide.isPlaying(), 'stopped');
    assertEq(manager.stopActionByName('actions.json', 'nothing'), null);
    assertEq(manager.playActionByName('actions.json', 'nothing'), null);

    // The completion action runs when the action ends.
    var completions = 0;
    assert(manager.playActionByName('actions.json', 'slide', vx.CallFunc.create(function () { ++completions; })) === slide);
    assert(manager.playActionByName('actions.json', 'slide', null) === slide, 'null: no completion action');
    slide.play(vx.CallFunc.create(function () { ++completions; }));
    __bind.tick(150);
    assertEq(completions, 1, 'one completion after the action ended');
    assertEq(slide.isPlaying(), false);
    slide.updateToFrameByTime(1);
    slide.simulationActionUpdate(0.1);

    [[], ['actions.json'], ['actions.json', 'slide', null, 1], ['actions.json', 'slide', 5]].forEach(function (a) {
        assertThrows(function () { manager.playActionByName.apply(manager, a); },
                     'js_vexel_studio_ActionManagerEx_playActionByName : wrong number of arguments');
    });
    assertThrows(function () { vxs.ActionManager.getInstance(1); },
                 'js_vexel_studio_ActionManagerEx_getInstance : wrong number of arguments');
    assertThrows(function () { vxs.ActionManager.destroyInstance(1); },
                 'js_vexel_studio_ActionManagerEx_destroyInstance : wrong number of arguments');

    manager.releaseActions();
    assertEq(manager.getActionByName('actions.json', 'slide'), null, 'released');
    // Script objects do not keep natives alive: the released action's object has none left.
    assertThrows(function () { slide.getName(); }, 'js_vexel_studio_ActionObject_getName : Invalid Native Object');
})();

(function destroyingTheSingletonUnbindsItsObject() {
    var old = vxs.ActionManager.getInstance();
    vxs.ActionManager.destroyInstance();
    assertThrows(function () { old.releaseActions(); },
                 'js_vexel_studio_ActionManagerEx_releaseActions : Invalid Native Object');
    var fresh = vxs.ActionManager.getInstance();
    assert(fresh !== old, 'a new script object for a new singleton');
    fresh.releaseActions();
})();

(function actionsFromAJsonText() {
    var manager = vxs.ActionManager.getInstance();
    var root = new vx.Node();
    var text = JSON.stringify({actionlist: [{name: 'blink', unittime: 0.5, actionnodelist: []}]});
    manager.initWithDictionaryEx('ui/texted.json', text, root);
    var blink = manager.getActionByName('texted.json', 'blink');
    assert(blink instanceof vxs.ActionObject && blink.getUnitTime() === 0.5, 'read from the text');
    // Text that does not parse (or is no object) reads as a document without actions.
    ['{"actionlist": [', '[1, 2]', '7'].forEach(function (bad) {
        manager.initWithDictionaryEx('bad.json', bad, root);
        assertEq(manager.getActionByName('bad.json', 'blink'), null, bad);
    });
    // Deep nesting is refused with a log line, not parsed down the native stack.
    __bind.log(true);
    var deep = '{"actionlist": ' + new Array(1000001).join('[') + '}';
    manager.initWithDictionaryEx('deep.json', deep, root);
    assertEq(manager.getActionByName('deep.json', 'blink'), null, 'a deep text has no actions');
    assert(__bind.log(true).indexOf('nests arrays or objects deeper than 256 levels') >= 0, 'the deep text is reported');
    assertThrows(function () { manager.initWithDictionaryEx('a.json', text); },
                 'js_vexel_studio_ActionManagerEx_initWithDictionaryEx : wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { manager.initWithDictionaryEx('a.json', text, 5); },
                 'js_vexel_studio_ActionManagerEx_initWithDictionaryEx : Error processing arguments');
    assertThrows(function () { manager.initWithDictionaryEx('a.json', text, {}); }, 'Invalid Native Object');
    assertThrows(function () { manager.initWithDictionaryEx('a.json', null, root); },
                 'js_vexel_studio_ActionManagerEx_initWithDictionaryEx : Error processing arguments');
    manager.releaseActions();
})();
