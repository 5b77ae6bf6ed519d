// Grid transitions whose scenes are set along a chain of each other: the finish callback of a transition
// ran after the transition was freed (heap-use-after-free in VXTransitionGrid.cpp, a CallFunc of its
// sequence). Found by the edges family (seed 1000314584, lane 1, after 1393 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
T(() => edgeChain(() => K(T(() => (() => { var a0 = (pick('vx.Node', 4) || K(T(() => (() => { var a0 = 1; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { return new vx.TransitionSplitCols(); })()) || T(() => (() => { return vx.Scene.create(); })()) || T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 3); return vx.TransitionFadeTR.create(a0, a1); })()))); return vx.TransitionFadeTR.create(a0, a1); })()) || T(() => (() => { var a0 = 4; return vx.ParticleMeteor.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = 2; var a1 = (pick('vx.Scene', 5) || K(T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 4); return vx.TransitionProgressInOut.create(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 1); return vx.TransitionFadeUp.create(a0, a1); })()) || T(() => (() => { var a0 = 0.05; var a1 = pick('vx.Scene', 1); return vx.TransitionCrossFade.create(a0, a1); })()))); return vx.TransitionMoveInL.create(a0, a1); })()))); return vx.ClippingNode.create(a0); })()) || T(() => (() => { return vx.ClippingNode.create(); })()) || T(() => (() => { return new vx.ClippingNode(); })())), 'setStencil', 4, 2));
__fz.tick(2);
__fz.done();
