// One sprite handed to two sprite batches with appendChild (the family of objects shared between
// two owners): each batch keeps the sprite among its descendants without holding it, and the first
// batch's destructor reads it after it was freed (heap-use-after-free in
// SpriteBatchNode::~SpriteBatchNode, when the director lets go of the scene). Found by the shared
// family (seed 1000162050 in a run from seed 161803, after 677 s; it was found on the tree before
// this round's mends too, seed 2000314655 after 1097 s); reduced, then written again by hand.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var a = vx.SpriteBatchNode.create('red.png', 4);
var b = vx.SpriteBatchNode.create('red.png', 4);
S.addChild(a);
S.addChild(b);
var s = vx.Sprite.create('red.png');
T(() => a.appendChild(s));
T(() => b.appendChild(s));
__fz.tick(2);
__fz.done();
