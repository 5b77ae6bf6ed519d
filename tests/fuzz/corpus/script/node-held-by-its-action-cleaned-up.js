// A node that only its own running action holds, cleaned up from script: stopping the action lets
// go of the node while its cleanup still runs.
var S = new vx.Scene();
__fz.runScene(S);
var sprite = new vx.Sprite('green.png');
sprite.runAction(vx.RepeatForever.create(vx.MoveBy.create(1, {x: 1, y: 0})));
__fz.tick(1);
sprite.cleanup();
__fz.tick(1);
__fz.done();
