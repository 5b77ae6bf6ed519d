// Every queued model load calls back exactly once, with null when its queue was stopped.
var S = new vx.Scene();
__fz.runScene(S);
var calls = 0;
for (var i = 0; i < 20; ++i) jsb.Sprite3D.createAsync('tri.obj', function () { ++calls; }, null, i);
vx.AsyncTaskPool.getInstance().stopTasks(0);
// The loading threads set the pace: frames run until every load has called back, or ten seconds.
var until = Date.now() + 10000;
while (calls < 20 && Date.now() < until) __fz.tick(1);
if (calls !== 20) throw new Error(calls + ' of 20 loads called back');
__fz.done();
