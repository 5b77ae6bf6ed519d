var a = new vx.Node(), b = new vx.Node(), child = new vx.Node();
a.retain(); b.retain();
a.addChild(child);
__bind.drain();
b.addChild(child, {valueOf: function () { child.removeFromParent(); garbageCollect(); return 1; }});
assertEq(b.getChildrenCount(), 1);
