// Nodes that script removes from their parent inside their own exit: the removal that was under way
// finds the child gone and takes no other child with it; removeAllChildren passes over children
// that already left.
var S = new vx.Scene();
__fz.runScene(S);
var parent = new vx.Node();
S.addChild(parent);
var child = new vx.Node(), sibling = new vx.Node();
parent.addChild(child);
parent.addChild(sibling);
child.setOnExitCallback(function () { child.removeFromParent(); __fz.gc(); });
__fz.tick(1);
child.removeFromParent();
child = null;
__fz.gc();
if (sibling.getParent() !== parent) throw new Error('the sibling was taken out with the child');

var more = [new vx.Node(), new vx.Node(), new vx.Node()];
more.forEach(function (n) { parent.addChild(n); });
more[0].setOnExitCallback(function () { more[1].removeFromParent(); more[2].removeFromParent(); more = null; __fz.gc(); });
__fz.tick(1);
parent.removeAllChildren();
__fz.tick(1);
if (parent.getChildrenCount() !== 0) throw new Error(parent.getChildrenCount() + ' children left');
__fz.done();
