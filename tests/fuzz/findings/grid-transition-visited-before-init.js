// A grid transition made with new, without its init, then visited: the draw goes through its scene,
// which is null (UBSan: member access within null pointer, transition_grid_detail::drawWithProxy,
// VXTransitionGrid.cpp). Found by the api family (seed 161847 in a run from seed 161803, after 256
// s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var t = new vx.TransitionFadeBL();
T(() => t.visit());
__fz.done();
