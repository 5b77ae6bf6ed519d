// An extension scroll view whose children (its container among them) are removed during a drag:
// the next moves of the touch find no container and must not use it.
var S = new vx.Scene();
__fz.runScene(S);
var view = vx.ScrollView.create({width: 40, height: 40});
view.setPosition(10, 10);
S.addChild(view);
__fz.tick(1);
__fz.touch(0, 30, 30);
__fz.touch(1, 30, 20);
view.removeAllChildren();
__fz.touch(1, 30, 10);
__fz.touch(2, 30, 10);
__fz.tick(1);
__fz.done();
