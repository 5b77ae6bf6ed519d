// A rich text inside the custom node of one of its own elements, which is all that holds it:
// removing that element (by index and by element) frees the text.
var S = new vx.Scene();
__fz.runScene(S);
[true, false].forEach(function (byIndex) {
    var holder = vx.Node.create();
    var text = vxui.RichText.create();
    holder.addChild(text);
    var element = vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, holder);
    text.pushBackElement(element);
    S.addChild(holder);
    __fz.tick(1);
    holder.removeFromParent();
    holder = null;
    __fz.gc();
    if (byIndex) text.removeElement(0);
    else text.removeElement(element);
    text = element = null;
    __fz.gc();
    __fz.tick(1);
});
__fz.done();
