// Objects that a script's call on them frees while their own code still runs: a page view whose
// children hold it (through a rich text element's custom node) removing its children or its pages,
// a scroll view held through its old container taking a new one; and a camera that a touch
// listener removes from the scene while the touch is still offered through the cameras.
var S = new vx.Scene();
__fz.runScene(S);
['removeAllChildren', 'removeAllPages'].forEach(function (how) {
    var view = pages(2);
    var text = vxui.RichText.create();
    text.pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, view));
    view.addChild(text);
    S.addChild(view);
    __fz.tick(1);
    view.removeFromParent();
    text = null;
    __fz.gc();
    if (how === 'removeAllChildren') view.removeAllChildren();
    else view.removeAllPages();
    view = null;
    __fz.gc();
    __fz.tick(1);
});
var scroll = vx.ScrollView.create({width: 40, height: 40});
var keeper = vx.Node.create();
scroll.addChild(keeper);
keeper.setUserObject(scroll);
__fz.tick(1);
scroll.setContainer(vx.Node.create());
scroll = keeper = null;
__fz.gc();
var camera = vx.Camera.createOrthographic(64, 64, 1, 100);
camera.setCameraFlag(2);
S.addChild(camera);
var target = vx.Node.create();
S.addChild(target);
touchListener(target, function () {
    if (camera) camera.removeFromParent();
    camera = null;
    __fz.gc();
    return false;
});
__fz.tick(1);
__fz.touch(0, 32, 32);
__fz.touch(2, 32, 32);
__fz.tick(1);
__fz.done();
