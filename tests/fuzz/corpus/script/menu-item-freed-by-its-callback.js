// Menu items whose callbacks let go of them (removed from their menu, the menu removed, the
// callback replaced), activated by a tap and directly from script.
var S = new vx.Scene();
__fz.runScene(S);
function item(f) {
    return image('red.png', 'green.png', f);
}
function toggle(f) {
    var t = new vx.MenuItemToggle();
    t.initWithItem(image('red.png', 'green.png'));
    t.addSubItem(image('green.png', 'red.png'));
    t.setCallback(f);
    return t;
}
var calls = 0;
[item, toggle].forEach(function (make) {
    [function (sender) { ++calls; sender.removeFromParent(); __fz.gc(); },
     function (sender) { ++calls; sender.setCallback(null); __fz.gc(); sender.getParent().removeFromParent(); },
     function (sender) { ++calls; sender.setCallback(function () { ++calls; }); sender.removeFromParent(); }].forEach(function (f, n) {
        var m = new vx.Menu();
        m.initWithArray([make(f)]);
        S.addChild(m);
        __fz.tick(1);
        if (n === 0) {
            tap(m.getChildren()[0]);
        } else {
            var i = m.getChildren()[0];
            m = null;
            __fz.gc();
            i.activate();
        }
        m = null;
        __fz.gc();
        __fz.tick(1);
    });
});
if (calls !== 6) throw new Error('callbacks called ' + calls + ' times');
__fz.done();
