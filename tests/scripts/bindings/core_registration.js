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

(function theStandardClassesAreMadeWhenNamed() {
    // The global makes each standard class when a script first names it or lists the global's names.
    var names = Object.getOwnPropertyNames(globalThis);
    ['Uint8ClampedArray', 'WeakMap', 'Proxy', 'DataView', 'Reflect', 'Intl'].forEach(function (name) {
        assert(names.indexOf(name) >= 0, name + ' listed');
        assertEq(typeof globalThis[name] === 'function' || typeof globalThis[name] === 'object', true, name);
    });
    assertEq(new Uint8ClampedArray([300, -5])[0], 255);
    assertEq(typeof Reflect.parse, 'function', 'Reflect.parse');
    assertEq(new Intl.NumberFormat('en-US').format(1234.5), '1,234.5');
})();

(function pointAddition() {
    assertEq(vx.pAdd({x: 1, y: 2}, {x: 3, y: 4}), {x: 4, y: 6});
    assertThrows(function () { vx.pAdd({x: 1, y: 2}); }, 'wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { vx.pAdd(1, 2); }, 'Error processing arguments');
})();

// Every function the registration installs, with its declared length and attributes: EP enumerable
// and permanent, RP read-only and permanent, P permanent only. Each row: the object (a class of vx,
// its prototype with '.prototype', or a namespace), the attribute set, then name and length pairs.
(function everyRegisteredFunction() {
    var rows = [
        ['PlistParser', 'RP', 'getInstance', 0],
        ['PlistParser.prototype', 'RP', 'parse', 1],
        ['Label', 'RP', 'createWithTTF', 4],
        ['Label.prototype', 'EP', 'setTTFConfig', 1],
        ['NodeGrid.prototype', 'EP', 'setGrid', 1],
        ['Node.prototype', 'EP', 'retain', 0, 'release', 0, 'onEnter', 0, 'onExit', 0,
         'onEnterTransitionDidFinish', 0, 'onExitTransitionDidStart', 0, 'cleanup', 0],
        ['Node.prototype', 'EP', 'schedule', 1, 'scheduleOnce', 1, 'scheduleUpdateWithPriority', 1,
         'unscheduleUpdate', 0, 'scheduleUpdate', 0, 'unschedule', 1, 'unscheduleAllCallbacks', 0],
        ['Node.prototype', 'EP', 'setPosition', 1, 'setContentSize', 1, 'setAnchorPoint', 1, 'setColor', 1,
         'pause', 0, 'resume', 0, 'convertToWorldSpace', 0, 'convertToWorldSpaceAR', 0],
        ['Node.prototype', 'EP', 'setAdditionalTransform', 1],
        ['EventListener.prototype', 'EP', 'retain', 0, 'release', 0],
        ['Touch.prototype', 'EP', 'retain', 0, 'release', 0],
        ['EventTouch.prototype', 'EP', 'getTouches', 0, 'setTouches', 0],
        ['GLProgram.prototype', 'EP', 'retain', 0, 'release', 0, 'setUniformLocationF32', 1, 'getProgram', 1],
        ['GLProgramState.prototype', 'EP', 'setVertexAttribPointer', 6, 'setUniformVec4', 2],
        ['Scheduler.prototype', 'EP', 'retain', 0, 'release', 0],
        ['Scheduler.prototype', 'EP', 'resumeTarget', 1, 'pauseTarget', 1, 'scheduleUpdateForTarget', 1,
         'unscheduleUpdate', 1, 'schedule', 2, 'scheduleCallbackForTarget', 2, 'unschedule', 2,
         'unscheduleCallbackForTarget', 2, 'unscheduleAllForTarget', 1, 'unscheduleAllCallbacks', 1,
         'unscheduleAllCallbacksWithMinPriority', 1, 'isTargetPaused', 1],
        ['ActionManager.prototype', 'EP', 'retain', 0, 'release', 0],
        ['TMXLayer.prototype', 'EP', 'getTileFlagsAt', 1],
        ['DrawNode.prototype', 'EP', 'drawPoly', 4],
        ['Texture2D.prototype', 'EP', 'setTexParameters', 4],
        ['Menu.prototype', 'EP', 'alignItemsInRows', 1, 'alignItemsInColumns', 1],
        ['Layer.prototype', 'EP', 'init', 0],
        ['FileUtils.prototype', 'P', 'setSearchResolutionsOrder', 1, 'setSearchPaths', 1, 'getSearchPaths', 0,
         'getSearchResolutionsOrder', 0],
        ['FileUtils.prototype', 'EP', 'createDictionaryWithContentsOfFile', 1, 'getDataFromFile', 1],
        ['EventListenerTouchOneByOne', 'RP', 'create', 0],
        ['EventListenerTouchAllAtOnce', 'RP', 'create', 0],
        ['EventListenerMouse', 'RP', 'create', 0],
        ['EventListenerKeyboard', 'RP', 'create', 0],
        ['EventListenerFocus', 'RP', 'create', 0],
        ['BezierBy', 'RP', 'create', 2],
        ['BezierBy.prototype', 'EP', 'initWithDuration', 2],
        ['BezierTo', 'RP', 'create', 2],
        ['BezierTo.prototype', 'EP', 'initWithDuration', 2],
        ['CardinalSplineBy', 'RP', 'create', 2],
        ['CardinalSplineTo', 'RP', 'create', 2],
        ['CardinalSplineTo.prototype', 'EP', 'initWithDuration', 3],
        ['CatmullRomBy', 'RP', 'create', 2],
        ['CatmullRomBy.prototype', 'EP', 'initWithDuration', 2],
        ['CatmullRomTo', 'RP', 'create', 2],
        ['CatmullRomTo.prototype', 'EP', 'initWithDuration', 2],
        ['Sprite', 'RP', 'create', 0],
        ['Sprite.prototype', 'EP', 'initWithPolygon', 1, 'setPolygonInfo', 1, 'textureLoaded', 0],
        ['SpriteBatchNode.prototype', 'EP', 'getDescendants', 0],
        ['Action.prototype', 'EP', 'retain', 0, 'release', 0],
        ['Animation.prototype', 'EP', 'retain', 0, 'release', 0],
        ['SpriteFrame.prototype', 'EP', 'retain', 0, 'release', 0],
        ['MenuItem.prototype', 'EP', 'setCallback', 2],
        ['TMXLayer.prototype', 'EP', 'getTiles', 0],
        ['ActionInterval.prototype', 'EP', 'repeat', 1, 'repeatForever', 0, '_speed', 1, 'easing', 0],
        ['RenderTexture.prototype', 'EP', 'saveToFile', 4],
        ['Menu', 'RP', '_create', 0],
        ['MenuItem', 'RP', 'create', 1],
        ['MenuItemSprite', 'RP', 'create', 1],
        ['MenuItemLabel', 'RP', 'create', 1],
        ['MenuItemAtlasFont', 'RP', 'create', 1],
        ['MenuItemFont', 'RP', 'create', 1],
        ['MenuItemToggle', 'RP', '_create', 1],
        ['Sequence', 'RP', 'create', 0],
        ['Spawn', 'RP', 'create', 0],
        ['Scene.prototype', 'EP', 'init', 0],
        ['LayerMultiplex', 'RP', 'create', 0],
        ['CallFunc', 'RP', 'create', 1],
        ['CallFunc.prototype', 'EP', 'initWithFunction', 1],
        ['GLProgram', 'RP', 'create', 1, 'createWithString', 1],
        ['global', 'RP', 'garbageCollect', 1],
        ['Camera.prototype', 'EP', 'unproject', 1, 'isVisibleInFrustum', 1],
        ['ClippingNode.prototype', 'EP', 'init', 0],
        ['vx', 'RP', 'glEnableVertexAttribs', 1, 'pAdd', 1],
        ['vx', 'RP', 'pDistanceSQ', 1, 'pDistance', 1, 'pSub', 0, 'pNeg', 0, 'pMult', 0, 'pMidpoint', 0, 'pDot', 0,
         'pCross', 0, 'pPerp', 0, 'pRPerp', 0, 'pProject', 0, 'pRotate', 0, 'pNormalize', 0, 'pClamp', 2,
         'pLengthSQ', 1, 'pLength', 1],
        ['vx', 'RP', 'registerTargetedDelegate', 1, 'registerStandardDelegate', 1, 'unregisterTouchDelegate', 1],
        ['vx.math', 'RP', 'obbGetCorners', 1, 'obbIntersectsObb', 1, 'rayIntersectsObb', 1, 'mat4CreateTranslation', 1,
         'mat4CreateRotation', 1, 'mat4Multiply', 2, 'mat4MultiplyVec3', 2, 'mat4GetInversed', 1,
         'mat4TransformVector', 3, 'mat4TransformPoint', 3, 'quatMultiply', 2],
        ['console', 'EP', 'log', 1],
        ['Scene.prototype', 'EP', 'setPhysics3DDebugCamera', 1, 'initWithPhysics', 0, 'getPhysics3DWorld', 0,
         'getNavMesh', 0, 'setNavMeshDebugCamera', 1, 'setNavMesh', 1]
    ];
    var sets = {
        EP: {enumerable: true, writable: true, configurable: false},
        RP: {enumerable: false, writable: false, configurable: false},
        P: {enumerable: false, writable: true, configurable: false}
    };
    var objectNamed = function (name) {
        if (name === 'global') return globalThis;
        if (name === 'vx') return vx;
        if (name === 'vx.math') return vx.math;
        if (name === 'console') return console;
        var parts = name.split('.');
        var object = vx[parts[0]];
        return parts.length > 1 && object ? object.prototype : object;
    };
    var wrong = [];
    rows.forEach(function (row) {
        var target = objectNamed(row[0]);
        var want = sets[row[1]];
        for (var i = 2; i < row.length; i += 2) {
            var label = row[0] + '.' + row[i];
            var d = target ? Object.getOwnPropertyDescriptor(target, row[i]) : undefined;
            if (!d || typeof d.value !== 'function') {
                wrong.push(label + ' missing');
                continue;
            }
            if (d.value.length !== row[i + 1]) wrong.push(label + ' length ' + d.value.length);
            ['enumerable', 'writable', 'configurable'].forEach(function (attribute) {
                if (d[attribute] !== want[attribute]) wrong.push(label + ' ' + attribute + ' ' + d[attribute]);
            });
        }
    });
    assertEq(wrong, [], 'functions whose registration differs');
})();
