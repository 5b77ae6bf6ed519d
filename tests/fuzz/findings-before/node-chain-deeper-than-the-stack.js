// A chain of 20,000 nodes built parent first under the running scene: addChild refuses a child past the
// depth limit, or every walk stays within the stack; here the stack ran out (sanitizer build). Found by
// the deep family (seed 24, in CI's range).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
T(() => deep(() => K(T(() => (() => { var a0 = {x: 4, y: 3, z: -1}; var a1 = {x: 3, y: 100, z: 0.5}; var a2 = 2; var a3 = 0.5; var a4 = {x: 0, y: 0, z: 1}; var a5 = 0.5; return vx.SpotLight.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { var a0 = {x: 2, y: 2, z: 100}; var a1 = {r: -1, g: -1, b: 0.5}; var a2 = 0; return vx.PointLight.create(a0, a1, a2); })()) || T(() => (() => { var a0 = {r: 0.25, g: 4, b: 0}; return vx.AmbientLight.create(a0); })())), 20000, 'addChild', 0, 0, 0));
__fz.done();
