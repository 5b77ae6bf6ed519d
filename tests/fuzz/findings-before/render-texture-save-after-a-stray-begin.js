// A render texture begun with no end, saved two frames later: the save happens or says it cannot; here
// saveToFile answered true and its callback never ran. Found by the readback family (seed 1000314259,
// lane 1, after 243 s; cut by hand to its readback statements).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var rt = K(T(() => (() => { var a0 = 16; var a1 = 8; return vx.RenderTexture.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = 16; var a2 = 0; return vx.RenderTexture.create(a0, a1, a2); })()) || T(() => (() => { var a0 = -1; var a1 = 16; var a2 = 1; var a3 = 'hi'; return vx.RenderTexture.create(a0, a1, a2, a3); })()));
T(() => S.addChild(rt));
T(() => rt.begin());
__fz.tick(2);
saveCheck(rt, 'ok.png', 1, 8);
__fz.done();
