// Clipping nodes whose stencils lead back to themselves (each the next one's stencil, a node its own
// stencil, an ancestor as a stencil): visits, entering, leaving and camera masks all end, and letting
// go of the stencil that held the last reference frees the node after the call.
var S = new vx.Scene();
__fz.runScene(S);
var a = vx.ClippingNode.create(vx.Sprite.create('red.png'));
var b = new vx.ClippingNode();
var c = vx.ClippingNode.create();
[a, b, c].forEach(function (n) { n.addChild(vx.Sprite.create('green.png')); });
a.setStencil(b);
b.setStencil(c);
c.setStencil(a);
a.setStencil(a);
var holder = new vx.Node();
holder.addChild(c);
S.addChild(holder);
var inner = new vx.ClippingNode();
inner.addChild(vx.Sprite.create('red.png'));
// The stencil is made an ancestor after it is set: setStencil refuses one that is already.
inner.setStencil(holder);
holder.addChild(inner);
__fz.tick(2);
holder.setCameraMask(2);
holder.removeFromParent();
S.addChild(holder);
__fz.tick(1);
holder.removeFromParent();
inner.setStencil(null);
// A clipping node that only its own stencil holds, through the stencil's children.
var lone = new vx.ClippingNode();
var stencil = new vx.Node();
lone.setStencil(stencil);
stencil.addChild(lone);
stencil = null;
__fz.gc();
lone.setStencil(null);
lone = null;
a.setStencil(null);
a = b = c = holder = inner = null;
__fz.gc();
__fz.tick(2);
__fz.done();
