// Two transitions made while S runs, one the child of the other, under S: each takes the running
// scene as the scene it leaves, so its exit walks S's exit again, which walks both transitions
// again; the walk branches at every level until the stack's room runs out (the same exits, 2^depth
// times). Here the one removeFromParent took past the budget; with one transition it ends, having
// made the running scene exit from inside its own child. Found by the deep family (seed 161839 in a
// run from seed 161803, after 167 s, and seeds 1 and 24 of CI's range: chains of transitions); cut
// by hand to the two that show it.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var u = vx.TransitionFade.create(1, vx.Scene.create());
var t = vx.TransitionFade.create(1, vx.Scene.create());
u.addChild(t);
S.addChild(u);
__fz.tick(1);
T(() => u.removeFromParent());
__fz.tick(1);
__fz.done();
