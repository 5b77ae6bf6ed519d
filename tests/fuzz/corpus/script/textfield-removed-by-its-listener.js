// A text field that its own listener removes from the scene on attach, on insert and on detach.
var S = new vx.Scene();
__fz.runScene(S);
[0, 2, 1].forEach(function (removeOn) {
    var field = vxui.TextField.create('name', 'Arial', 12);
    place(field);
    S.addChild(field);
    field.addEventListener(function (sender, type) {
        if (type === removeOn) {
            sender.removeFromParent();
            __fz.gc();
        }
    });
    __fz.tick(1);
    field.attachWithIME();
    __fz.type('q');
    T(function () { field.detachWithIME(); });
    field = null;
    __fz.gc();
    __fz.tick(2);
});
__fz.done();
