// The core module's registration: classes hang off "vx" after their parents, with the script names
// that differ from their natives.

(function everyRegisteredClassInheritsItsParentsMethods() {
    var chains = [
        [vx.SpriteBatchNode, vx.Node], [vx.TMXLayer, vx.SpriteBatchNode], [vx.TMXTiledMap, vx.Node],
        [vx.ParallaxNode, vx.Node], [vx.Scene, vx.Node],
    ];
    chains.forEach(function (c) {
        assert(Object.getPrototypeOf(c[0].prototype) === c[1].prototype, 'the parent prototype');
    });
    var layer = new vx.TMXLayer();
    assert(layer instanceof vx.SpriteBatchNode && layer instanceof vx.Node);
    assertEq(typeof layer.getChildrenCount, 'function', 'a Node method through two parents');
    assertEq(typeof layer.getTextureAtlas, 'function', 'a SpriteBatchNode method');
})();

(function parentlessClassesHaveNoParentPrototype() {
    ['AnimationCache', 'PlistParser', 'Application', 'SpriteFrameCache', 'TMXObjectGroup', 'TMXLayerInfo',
     'TMXTilesetInfo', 'TMXMapInfo', 'Component', 'ComponentContainer', 'AudioEngine'].forEach(function (name) {
        assertEq(typeof vx[name], 'function', name);
        assert(Object.getPrototypeOf(vx[name].prototype) === Object.prototype, name + ' has no parent');
        assertEq(vx[name].prototype.__nativeObj, true, name + ' carries __nativeObj');
    });
})();

(function scriptNamesThatDifferFromTheNatives() {
    // The messages name the native classes.
    assertThrows(function () { vx.PlistParser.prototype.init('UTF-8'); }, 'js_vexel_SAXParser_init : Invalid Native Object');
    assertThrows(function () { vx.AudioEngine.prototype.playMusic('a'); },
                 'js_vexel_SimpleAudioEngine_playBackgroundMusic : Invalid Native Object');
})();

(function theNamespaceKeepsWhatThePrepareScriptMade() {
    ['SpriteBatchNode', 'SpriteFrameCache', 'AnimationCache', 'ParallaxNode', 'TMXLayer', 'TMXTiledMap',
     'TMXMapInfo', 'Component', 'AudioEngine'].forEach(function (name) {
        assertEq(typeof vx[name], 'function', name);
    });
    assertEq(typeof vx.Class.extend, 'function', 'the class framework of the prepare script is kept');
    assert(vx.TMXLayer.extend === vx.Class.extend, 'subclassable classes get extend');
    assertEq(vx.AudioEngine.extend, undefined, 'the audio engine cannot be subclassed');
})();
