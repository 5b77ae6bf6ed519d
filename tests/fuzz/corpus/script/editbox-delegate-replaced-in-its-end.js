// A delegate that replaces itself when the edit ends: the engine calls the return of the delegate
// that holds then, never the one it replaced (which the collection may free).
var S = new vx.Scene();
__fz.runScene(S);
var box = vxui.EditBox.create({width: 40, height: 16}, 'red.png');
place(box);
S.addChild(box);
box.setDelegate({
    editBoxEditingDidEnd: function (b) {
        b.setDelegate({editBoxReturn: function () {}});
        __fz.gc();
    },
    editBoxReturn: function () {}
});
__fz.tick(1);
tap(box);
__fz.type('a');
__fz.type('\n');
__fz.tick(1);
__fz.done();
