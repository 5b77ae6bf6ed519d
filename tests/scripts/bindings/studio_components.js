// The editor components of "vxs" from script: attributes, audio, the controller with its input
// switches, the render component and the extension data, with the module's shape (constructors,
// error texts, __nativeObj, extend) on them.

(function moduleShape() {
    ['ComAttribute', 'ComAudio', 'ComController', 'ComRender', 'ComExtensionData', 'InputDelegate',
     'ActionObject', 'ActionManager'].forEach(function (name) {
        var proto = vxs[name].prototype;
        assertEq(proto.__nativeObj, true, name + '.prototype.__nativeObj');
        var d = Object.getOwnPropertyDescriptor(proto, '__nativeObj');
        assert(d && !d.configurable && d.set === undefined, name + ': read-only and permanent');
    });
    assert(vxs.ComController.extend === vx.Class.extend, 'the controller is extendable');
    ['ComAttribute', 'ComAudio', 'ComRender', 'ComExtensionData'].forEach(function (name) {
        assertEq(vxs[name].extend, undefined, name + ' has no extend');
        assert(new vxs[name]() instanceof vx.Component, name + ' is a component');
    });
    assertEq(Object.keys(vxs.InputDelegate).length, 0, 'no static functions');
    assertThrows(function () { vxs.ComAttribute.create(1); },
                 'js_vexel_studio_ComAttribute_create : wrong number of arguments');
    assertEq(new vxs.ComAudio(1, 2).__nativeObj, true, 'any count of arguments');
})();

(function attributes() {
    var attr = vxs.ComAttribute.create();
    assert(attr instanceof vxs.ComAttribute);
    assertEq([attr.getString('none'), attr.getInt('none'), attr.getBool('none'), attr.getFloat('none')],
             ['', 0, false, 0], 'unset keys give the defaults');
    assertEq([attr.getString('none', 'd'), attr.getInt('none', 7), attr.getBool('none', true), attr.getFloat('none', 2.5)],
             ['d', 7, true, 2.5], 'or the given ones');
    attr.setInt('hp', '12');
    assertEq(attr.getInt('hp'), 12, 'a numeric string is its number');
    attr.setString('name', 5);
    assertEq(attr.getString('name'), '5', 'a number is its text');
    attr.setBool('on', {});
    assertEq(attr.getBool('on'), true);
    attr.setFloat('speed', 1.5);
    assertEq(attr.getFloat('speed'), 1.5);
    assertThrows(function () { attr.setInt('hp', 'many'); },
                 'js_vexel_studio_ComAttribute_setInt : Error processing arguments');
    assertThrows(function () { attr.setString('name', null); },
                 'js_vexel_studio_ComAttribute_setString : Error processing arguments');
    assertThrows(function () { attr.getFloat(); },
                 'js_vexel_studio_ComAttribute_getFloat : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { attr.getFloat('a', 1, 2); },
                 'js_vexel_studio_ComAttribute_getFloat : wrong number of arguments: 3, was expecting 1');
    assertThrows(function () { attr.setFloat('a', 1, 2); },
                 'js_vexel_studio_ComAttribute_setFloat : wrong number of arguments: 3, was expecting 2');
    assertThrows(function () { vxs.ComAttribute.prototype.getFloat.call({}, 'a'); },
                 'js_vexel_studio_ComAttribute_getFloat : Invalid Native Object');
    assertEq(attr.parse('missing.json'), false);
    var node = new vx.Node();
    node.addComponent(attr);
    assert(node.getComponent('VXComAttribute') === attr,
           'one script object for the native');
})();

(function audio() {
    var audio = vxs.ComAudio.create();
    assertEq(audio.getFile(), '', 'no file yet');
    audio.setFile('missing.wav');
    assertEq(audio.getFile(), 'missing.wav');
    audio.setLoop(1);
    assertEq(audio.isLoop(), true);
    assertEq(typeof audio.playEffect(), 'number');
    assertEq(typeof audio.playEffect(42), 'number', 'a number names a file by its text');
    assertEq(typeof audio.playEffect('missing.wav', false), 'number');
    assertThrows(function () { audio.playEffect({}); }, 'js_vexel_studio_ComAudio_playEffect : wrong number of arguments');
    assertThrows(function () { audio.playEffect('a', true, 3); },
                 'js_vexel_studio_ComAudio_playEffect : wrong number of arguments');
    assertThrows(function () { audio.playBackgroundMusic(null); },
                 'js_vexel_studio_ComAudio_playBackgroundMusic : wrong number of arguments');
    audio.playBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.stopBackgroundMusic(true);
    assertThrows(function () { audio.stopBackgroundMusic(true, 1); },
                 'js_vexel_studio_ComAudio_stopBackgroundMusic : wrong number of arguments');
    audio.setEffectsVolume(0.5);
    assertEq(audio.getEffectsVolume(), 0.5);
    assertThrows(function () { audio.stopEffect(NaN); }, 'js_vexel_studio_ComAudio_stopEffect : Error processing arguments');
    assertEq(audio.isBackgroundMusicPlaying(), false);
})();

(function controllerAndInputSwitches() {
    var controller = vxs.ComController.create();
    assert(controller instanceof vx.Component && !(controller instanceof vxs.InputDelegate),
           'the controller is only a component to scripts');
    // Its input switches through the delegate's functions.
    vxs.InputDelegate.prototype.setTouchEnabled.call(controller, true);
    assertEq(vxs.InputDelegate.prototype.isTouchEnabled.call(controller), true);
    vxs.InputDelegate.prototype.setTouchPriority.call(controller, 3);
    assertEq(vxs.InputDelegate.prototype.getTouchPriority.call(controller), 3);
    vxs.InputDelegate.prototype.setTouchEnabled.call(controller, false);
    assertThrows(function () { vxs.InputDelegate.prototype.isTouchEnabled.call(new vxs.ComAudio()); },
                 'js_vexel_studio_InputDelegate_isTouchEnabled : Invalid Native Object');
    assertThrows(function () { vxs.InputDelegate.prototype.setTouchEnabled.call(controller, 1, 2); },
                 'js_vexel_studio_InputDelegate_setTouchEnabled : wrong number of arguments: 2, was expecting 1');

    var Sub = vxs.ComController.extend({
        _ctor: function (tag) { this.tag = tag; }
    });
    var sub = new Sub('mine');
    assertEq(sub.tag, 'mine', '_ctor ran');
    assertEq(sub.__nativeObj, true);
    var node = new vx.Node();
    assert(node.addComponent(sub), 'a bound native component');
    assert(node.getComponent(sub.getName()) === sub, 'the subclass object comes back');
})();

(function renderComponent() {
    var empty = vxs.ComRender.create();
    assertEq(empty.getNode(), null);
    var sprite = new vx.Node();
    var named = vxs.ComRender.create(sprite, 'view');
    assert(named.getNode() === sprite && named.getName() === 'view');
    assertEq(vxs.ComRender.create(null, 'none').getNode(), null);
    assertThrows(function () { vxs.ComRender.create(3, 'x'); }, 'js_vexel_studio_ComRender_create : wrong number of arguments');
    assertThrows(function () { vxs.ComRender.create(sprite); }, 'js_vexel_studio_ComRender_create : wrong number of arguments');
    assertThrows(function () { vxs.ComRender.create({}, 'x'); }, 'Invalid Native Object');
    var made = new vxs.ComRender(sprite, 'made');
    assert(made.getNode() === sprite && made.getName() === 'made');
    assertThrows(function () { new vxs.ComRender(sprite); },
                 'js_vexel_studio_ComRender_constructor : wrong number of arguments');
    made.setNode(null);
    assertEq(made.getNode(), null);
    assertThrows(function () { made.setNode(5); }, 'js_vexel_studio_ComRender_setNode : Error processing arguments');
    assertThrows(function () { made.setNode(new vxs.ComAudio()); },
                 'js_vexel_studio_ComRender_setNode : Error processing arguments');
})();

(function extensionData() {
    var data = vxs.ComExtensionData.create();
    assertEq([data.getActionTag(), data.getCustomProperty()], [0, '']);
    data.setActionTag(17);
    data.setCustomProperty('hero');
    assertEq([data.getActionTag(), data.getCustomProperty()], [17, 'hero']);
    var made = new vxs.ComExtensionData();
    made.setActionTag(3);
    assertEq(made.getActionTag(), 3, 'a script-made component keeps its tag too');
    assertThrows(function () { vxs.ComExtensionData.prototype.getActionTag.call({}); },
                 'js_vexel_studio_ComExtensionData_getActionTag : Invalid Native Object');
})();
