// Skeleton nodes nested a chain deep under the running scene: a frame costs the square of the chain
// (Release-like build, first and second frame: 500 nodes 13 and 2 ms, 1,000 57 and 7 ms, 2,000 246
// and 31 ms), so a chain of 4,000 passes the budget in one frame and one at the depth limit would
// take a minute. Found by the deep family (seed 2000162514 in a run from seed 161803, after 1754 s:
// a chain of 4,000); written again by hand at 6,000.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var top = vxs.SkeletonNode.create();
S.addChild(top);
var last = top;
for (var i = 1; i < 6000; ++i) {
    __fz.unit();
    var x = vxs.SkeletonNode.create();
    last.addChild(x);
    last = x;
}
__fz.tick(2);
__fz.done();
