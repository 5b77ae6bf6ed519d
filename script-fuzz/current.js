// A list view asked to take itself as an item: the refusal leaves no item that holds the list, and
// removing all its children never frees the list inside its own call.
var S = new vx.Scene();
__fz.runScene(S);
var list = vxui.ListView.create();
list.retain(); // the script's own hold: without the refused item, the parent's is the only other
S.addChild(list);
T(function () { list.addChild(list); });
T(function () { list.pushBackCustomItem(list); });
__fz.tick(1);
list.removeFromParent();
list.removeAllChildren();
__fz.tick(1);
list.release();
__fz.done();
