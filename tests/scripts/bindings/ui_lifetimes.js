// What a script may free or replace while a vxui widget still works with it: an edit box or its
// delegate inside the delegate's own call, a text field inside its own listener, and a component that
// takes the callbacks' name.

function sceneWith(node) {
    var scene = new vx.Scene();
    scene.addChild(node);
    __bind.runScene(scene);
    return scene;
}

(function anEditEndsOnceWhenItsBoxGoesInItsDelegate() {
    // the delegate function that removes the box, how the user ends the edit
    var cases = [['editBoxEditingDidEnd', 'key'], ['editBoxReturn', 'key'], ['editBoxEditingDidEnd', 'close']];
    cases.forEach(function (c) {
        var box = vxui.EditBox.create({width: 60, height: 20}, 'red.png');
        sceneWith(box);
        var calls = [];
        var delegate = {};
        ['editBoxEditingDidBegin', 'editBoxEditingDidEnd', 'editBoxReturn'].forEach(function (name) {
            delegate[name] = function (b) {
                calls.push(name);
                if (name === c[0]) b.removeFromParent();
            };
        });
        box.setDelegate(delegate);
        __bind.drain();
        __ui.edit(box, 'open');
        __ui.edit(box, c[1], '\n');
        assertEq(calls, ['editBoxEditingDidBegin', 'editBoxEditingDidEnd', 'editBoxReturn'], c.join(' on '));
        __bind.drain();
        __bind.gc();
    });
})();

(function aDelegateReplacedInItsEndLeavesTheReturnToTheNewOne() {
    var box = vxui.EditBox.create({width: 60, height: 20}, 'red.png');
    box.retain();
    var calls = [];
    var second = {editBoxReturn: function (b) { calls.push('return 2 ' + (b === box)); }};
    box.setDelegate({
        editBoxEditingDidEnd: function (b) { calls.push('end 1'); b.setDelegate(second); },
        editBoxReturn: function () { calls.push('return 1'); }
    });
    __bind.drain();
    __ui.edit(box, 'end', 'ab');
    assertEq(calls, ['end 1', 'return 2 true'], 'the box asks its delegate anew after each call');
    box.release();
})();

(function aBoxInitialisedAgainInItsOwnEndKeepsWorking() {
    // how the user ends the edit, and whether the box is also leaving its parent at the time
    [['key', false], ['close', false], ['close', true]].forEach(function (c) {
        var box = vxui.EditBox.create({width: 60, height: 20}, 'red.png');
        var scene = sceneWith(box);
        var calls = [];
        box.setDelegate({
            editBoxEditingDidEnd: function (b) {
                calls.push('end');
                b.initWithSizeAndBackgroundSprite({width: 30, height: 12}, 'red.png');
            },
            editBoxReturn: function (b) { calls.push('return ' + (b === box)); }
        });
        __bind.drain();
        __ui.edit(box, 'open');
        if (c[1]) scene.removeAllChildren();
        else __ui.edit(box, c[0], '\n');
        assertEq(calls, ['end', 'return true'], c.join(' '));
        __bind.drain();
        __bind.gc();
    });
})();

(function aBoxInitialisedAgainInItsOwnBeginEndsTheEditOnce() {
    // re-initialised in its begin, its text change or not at all: the same keys give the same news
    ['editBoxEditingDidBegin', 'editBoxTextChanged', ''].forEach(function (reinitIn) {
        var box = vxui.EditBox.create({width: 60, height: 20}, 'red.png');
        sceneWith(box);
        var calls = [];
        var reinitialised = false;
        var delegate = {};
        ['editBoxEditingDidBegin', 'editBoxTextChanged', 'editBoxEditingDidEnd', 'editBoxReturn'].forEach(function (name) {
            delegate[name] = function (b, text) {
                calls.push(name === 'editBoxTextChanged' ? 'changed ' + text : name);
                if (name === reinitIn && !reinitialised) {
                    reinitialised = true;
                    b.initWithSizeAndBackgroundSprite({width: 30, height: 12}, 'red.png');
                }
            };
        });
        box.setDelegate(delegate);
        __bind.drain();
        __ui.edit(box, 'open');
        __ui.edit(box, 'typed', 'a');
        __ui.edit(box, 'typed', 'b');
        __ui.edit(box, 'backspace');
        __ui.edit(box, 'typed', '\n');
        var changes = reinitIn === 'editBoxTextChanged' ? ['changed a', 'changed b', 'changed '] : ['changed a', 'changed ab', 'changed a'];
        assertEq(calls, ['editBoxEditingDidBegin'].concat(changes, ['editBoxEditingDidEnd', 'editBoxReturn']),
                 'reinitialised in ' + (reinitIn || 'nothing'));
        __bind.drain();
        __bind.gc();
    });
})();

(function aTextFieldGoneInItsOwnListener() {
    // the flag a user's typing sets, the event it raises; both listener forms
    var cases = [['setAttachWithIME', 0], ['setDetachWithIME', 1], ['setInsertText', 2], ['setDeleteBackward', 3]];
    [1, 2].forEach(function (form) {
        cases.forEach(function (c) {
            var field = vxui.TextField.create('name', 'Arial', 14);
            sceneWith(field);
            var seen = [];
            var listener = function (sender, type) {
                seen.push(type);
                sender.removeFromParent();
            };
            if (form === 1) field.addEventListener(listener);
            else field.addEventListener(listener, {});
            field[c[0]](true);
            __bind.tick();
            assertEq(seen, [c[1]], c[0] + ', form ' + form);
            __bind.gc();
        });
    });
})();

(function aForeignCallbacksComponentIsReported() {
    var makers = [
        ['addTouchEventListener', 'button', function () { return vxui.Button.create('red.png'); }],
        ['addEventListener', 'check box', function () { return vxui.CheckBox.create(); }],
        ['addEventListener', 'text field', function () { return vxui.TextField.create('name', 'Arial', 14); }],
        ['addEventListener', 'list view', function () { return vxui.ListView.create(); }],
        ['setDelegate', 'edit box', function () { return vxui.EditBox.create({width: 60, height: 20}, 'red.png'); }],
    ];
    makers.forEach(function (m) {
        var widget = m[2]();
        var foreign = vx.Component.create();
        foreign.setName('JSB_Callbacks');
        assert(widget.addComponent(foreign), 'the name is free');
        var call = m[0] === 'setDelegate' ? function () { widget.setDelegate({}); }
                                          : function () { widget[m[0]](function () {}, {}); };
        assertThrows(call, 'JSB_Callbacks', m[0] + ' of a ' + m[1]);
        assertEq(widget.getComponent('JSB_Callbacks'), foreign, 'the script\'s component stays');
    });
})();

(function aScrollViewGoneInItsListenerWhileItScrollsItself() {
    var view = vxui.ScrollView.create();
    view.setContentSize({width: 40, height: 40});
    view.setInnerContainerSize({width: 40, height: 200});
    sceneWith(view);
    var seen = [];
    view.addEventListener(function (sender, type) {
        seen.push(type);
        sender.removeFromParent();
    });
    view.scrollToBottom(0.2, false);
    __bind.tick(2);
    assert(seen.length > 0, 'the listener heard the scroll');
    __bind.gc();
})();

(function widgetsKeepTheRenderersAScriptTakesAway() {
    // a widget (or a scroll bar), what it then does with its renderers
    var cases = [
        [function () { return vxui.Button.create('red.png'); },
         function (w) { w.setTitleText('b'); w.loadTextureNormal('green.png'); }],
        [function () { return vxui.CheckBox.create(); }, function (w) { w.setSelected(true); }],
        [function () { return vxui.ImageView.create(); }, function (w) { w.loadTexture('green.png'); }],
        [function () { return vxui.LoadingBar.create(); }, function (w) { w.loadTexture('green.png'); w.setPercent(30); }],
        [function () { return vxui.Slider.create(); },
         function (w) { w.loadBarTexture('red.png'); w.loadSlidBallTextureNormal('green.png'); w.setPercent(30); }],
        [function () { return vxui.Text.create(); }, function (w) { w.setString('b'); }],
        [function () { return vxui.TextField.create(); }, function (w) { w.setString('b'); }],
        [function () { return vxui.ScrollView.create(); }, function (w) { w.jumpToTop(); }],
        [function () { return vxui.Layout.create(); }, function (w) { w.setBackGroundColorType(1); w.setBackGroundColorType(0); }],
        [function () { return vxui.ScrollViewBar.create(vxui.ScrollView.create(), 2); },
         function (w) { w.setWidth(3); w.onScrolled({x: 3, y: 0}); }],
    ];
    cases.forEach(function (c, n) {
        var widget = c[0]();
        widget.retain();
        widget.removeAllProtectedChildren();
        __bind.drain();
        c[1](widget);
        widget.release();
    });
    __bind.drain();
})();
