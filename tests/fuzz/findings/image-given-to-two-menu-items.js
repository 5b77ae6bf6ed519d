// One sprite given to two menu items as their normal image (the family of objects shared between
// two owners): the second item's addChild is refused, since the sprite has a parent, yet the item
// keeps it as its image without holding it; once the first item takes another image the sprite is
// freed, and the second item reads it (heap-use-after-free in
// MenuItemSprite::updateImagesVisibility). Found by the shared family (seed 162224 in a run from
// seed 161803, after 1422 s); reduced, then written again by hand.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var a = vx.MenuItemSprite.create(vx.Sprite.create('red.png'), vx.Sprite.create('red.png'));
var b = vx.MenuItemSprite.create(vx.Sprite.create('red.png'), vx.Sprite.create('red.png'));
S.addChild(a);
S.addChild(b);
var x = vx.Sprite.create('green.png');
T(() => a.setNormalImage(x));
T(() => b.setNormalImage(x));
x = null;
T(() => a.setNormalImage(vx.Sprite.create('red.png')));
__fz.gc();
__fz.tick(1);
T(() => b.setSelectedImage(vx.Sprite.create('red.png')));
__fz.tick(1);
__fz.done();
