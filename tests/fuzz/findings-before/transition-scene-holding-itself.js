// A transition whose scene is the transition itself or its ancestor (a draw edge the node-property rule
// covers, not listed in the issue): here its draw recursed until the stack ran out. Found by the api
// family (seed 3000314167, lane 3, after 3 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
T(() => S.addChild(K(T(() => (() => { var a0 = 0.05; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { var a0 = {width: 2, height: 2}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = (pick('vx.Scene', 0) || K(T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 6); return vx.TransitionRotoZoom.create(a0, a1); })()) || T(() => (() => { var a0 = 'other'; var a1 = pick('vx.Scene', 1); return vx.TransitionSplitRows.create(a0, a1); })()) || T(() => (() => { var a0 = {width: -1, height: 8}; return vx.Scene.createWithSize(a0); })()))); var a2 = 1 / 60; return vx.TransitionFlipX.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 100; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 1 / 60; var a1 = 100000000; return vx.TransitionFadeBL.create(a0, a1); })()) || T(() => (() => { var a0 = 1 / 60; var a1 = pick('vx.Scene', 3); return vx.TransitionSplitRows.create(a0, a1); })()) || T(() => (() => { var a0 = {radius: 0.5, maxSpeed: 4, maxAcceleration: 20}; var a1 = pick('vx.Scene', 6); return vx.TransitionSlideInR.create(a0, a1); })()))); return vx.TransitionProgressRadialCCW.create(a0, a1); })()))); return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionSlideInB(); })()))));
__fz.tick(2);
__fz.done();
