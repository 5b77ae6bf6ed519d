// A draw node made by new without its init (no "_ctor" initialises it), given lines after a progress timer has drawn from client memory.
// vexel-script-fuzz seed 962000213, reduced
var S = new vx.Scene();
__fz.runScene(S);
var p = vx.ProgressTimer.create(vx.Sprite.create('red.png'));
S.addChild(p);
p.runAction(vx.ProgressTo.create(0.05, 100));
var d = new vx.DrawNode();
S.addChild(d);
__fz.tick(2);
__fz.tick(1);
T(() => d.drawCircle({x: 4, y: 4}, 3, 0, 10, false, {r: 1, g: 1, b: 1, a: 1}));
T(() => d.drawPoint({x: 8, y: 8}, 4, {r: 1, g: 1, b: 1, a: 1}));
__fz.tick(2);
__fz.done();
