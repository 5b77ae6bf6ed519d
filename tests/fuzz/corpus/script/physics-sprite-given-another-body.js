// A physics sprite that only the link to its body keeps alive, given another body: letting go of
// the old body never frees the sprite inside the call.
var S = new vx.Scene();
__fz.runScene(S);
var sprite = vx.PhysicsSprite.create('red.png');
sprite._setCPBody(cp.bodyNew(1, 1));
__fz.tick(1);
T(function () { sprite._setCPBody(cp.bodyNew(1, 1)); });
__fz.tick(1);
__fz.done();
