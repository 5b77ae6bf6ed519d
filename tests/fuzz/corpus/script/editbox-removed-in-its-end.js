// An edit box that its delegate removes from the scene when the edit ends, or at the return key: the
// edit ends once, with each event sent once.
var S = new vx.Scene();
__fz.runScene(S);
var calls = {end: 0, ret: 0};
[['editBoxEditingDidEnd', '\n'], ['editBoxReturn', '\n'], ['editBoxEditingDidEnd', null]].forEach(function (c) {
    calls = {end: 0, ret: 0};
    var box = vxui.EditBox.create({width: 40, height: 16}, 'red.png');
    place(box);
    S.addChild(box);
    var delegate = {
        editBoxEditingDidEnd: function (b) { ++calls.end; },
        editBoxReturn: function (b) { ++calls.ret; }
    };
    var first = delegate[c[0]];
    delegate[c[0]] = function (b) { first(b); b.removeFromParent(); __fz.gc(); };
    box.setDelegate(delegate);
    __fz.tick(1);
    tap(box);
    __fz.type('ab');
    if (c[1]) __fz.type(c[1]);
    else __fz.closeKeyboard();
    box = null;
    __fz.gc();
    __fz.tick(2);
    if (calls.end > 1 || calls.ret > 1) throw new Error(c[0] + ': end ' + calls.end + ', return ' + calls.ret);
});
__fz.done();
