// A physics sprite removed from the scene is freed, though its body lives on.
var S = new vx.Scene();
__fz.runScene(S);
var body = new cp.Body(1, 1);
var sprite = vx.PhysicsSprite.create('red.png');
sprite._setCPBody(body.getHandle());
S.addChild(sprite);
__fz.tick(1);
sprite.removeFromParent();
__fz.tick(2);
__fz.gc();
if (__isObjectValid(sprite)) throw new Error('the sprite lives on with its body');
T(function () { body.setPos({x: 3, y: 3}); });
__fz.done();
