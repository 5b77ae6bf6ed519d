// Counts a script asks for past the engine's limits: each is refused with one line, and nothing is
// made of it. Before, a circle of a million segments was drawn every frame (seconds a frame), and a
// batch node of a hundred million quads took gigabytes.
var S = new vx.Scene();
__fz.runScene(S);
var draw = vx.DrawNode.create();
S.addChild(draw);
draw.schedule(function () { draw.drawCircle({x: 4, y: 4}, 3, 0, 1000000, false, {r: 1, g: 1, b: 1, a: 1}); }, 0);
vx.ParticleBatchNode.create('red.png', 100000000);
vx.SpriteBatchNode.create('red.png', 100000000);
vx.AtlasNode.create('red.png', 2, 2, 100000000);
vx.ParticleSystem.createWithTotalParticles(10000000);
__fz.tick(5);
__fz.done();
