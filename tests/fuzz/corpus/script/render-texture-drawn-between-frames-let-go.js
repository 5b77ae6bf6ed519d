// Render textures drawn between frames, as a game draws a snapshot: what was drawn, and the texture
// itself, let go of before the frame whose render draws them; a save whose callback frees what the
// frame still draws; one begun and never ended, then begun again in the next frame.
var S = new vx.Scene();
__fz.runScene(S);
var kept = vx.RenderTexture.create(16, 16);
S.addChild(kept);
var quad = vx.Sprite.create('red.png');
S.addChild(quad);
for (var round = 0; round < 3; ++round) {
    var rt = vx.RenderTexture.create(16, 16);
    var s = vx.Sprite.create('green.png');
    rt.begin();
    s.visit();
    rt.end();
    rt.clear(0, 0, 1, 1);
    kept.begin();
    s.visit();
    kept.end();
    s = rt = null;
    __fz.gc();
    kept.saveToFile('shot' + round + '.png', true, function () {
        if (quad) quad.removeFromParent();
        quad = null;
        __fz.gc();
    });
    __fz.tick(1);
}
var open = hold(vx.RenderTexture.create(8, 8));
open.begin();
vx.Sprite.create('red.png').visit();
__fz.gc();
__fz.tick(1);
open.end();
open.begin();
__fz.tick(1);
open.end();
letGo(open);
open = null;
__fz.gc();
__fz.tick(2);
__fz.done();
