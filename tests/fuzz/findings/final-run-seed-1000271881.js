// vexel-script-fuzz seed 1000271881 (api, deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// api
K(T(() => (() => { var a0 = 8; return vx.FadeOut.create(a0); })()) || T(() => (() => { return new vx.FadeOut(); })()));
K(T(() => (() => { var a0 = 1 / 60; return vx.FadeOut.create(a0); })()) || T(() => (() => { return new vx.FadeOut(); })()));
T(() => harvest(pick('vx.FadeOut', 6)));
T(() => { var a0 = hd(pick('cp.Body', 6)); var a1 = {x: -1, y: 2147483649}; var a2 = {x: 1 / 60, y: 1}; var a3 = hostile(1, 0.5, () => a0, 1); return K(cp.segmentShapeNew(a0, a1, a2, a3)); });
T(() => { var a0 = Infinity; return K(vx.FadeOut.create(a0)); });
T(() => { var r = pick('vx.FadeOut', 4); return K(r.getTag()); });
T(() => { var a0 = -1; return K(vx.FadeOut.create(a0)); });
__fz.tick(2);
T(() => { var a0 = 16; return K(vx.FadeOut.create(a0)); });
T(() => { var a0 = 3; return K(vx.FadeOut.create(a0)); });
T(() => { var r = pick('vx.FadeOut', 5); return K(r.isDone()); });
T(() => { var a0 = -1; return K(vx.FadeOut.create(a0)); });
T(() => { var r = pick('vx.FadeOut', 6); return K(r.getAmplitudeRate()); });
T(() => { var r = pick('vx.FadeOut', 2); return K(r.repeatForever()); });
T(() => { var a0 = 1 / 60; return K(vx.FadeOut.create(a0)); });
T(() => { var r = pick('vx.FadeOut', 4); var a0 = 0.25; var a1 = 1e8; return K(r.initWithDuration(a0, a1)); });
T(() => { var r = pick('vx.FadeOut', 4); return K(r.stop()); });
T(() => { var r = pick('vx.FadeOut', 2); var a0 = 12; return K(r.setDuration(a0)); });
__fz.tick(3);
__fz.gc();
T(() => { var a0 = new Proxy(pick('', 0), {}); return K(cp.arbiterGetSurfaceVelocity(a0)); });
T(() => { var r = pick('vx.FadeOut', 3); var a0 = hostile(0, -2147483649, null, 1); return K(r.setTag(a0)); });
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = -1; return vx.ParticleFlower.createWithTotalParticles(a0); })()) || T(() => (() => { return vx.ParticleFlower.create(); })()) || T(() => (() => { return new vx.ParticleFlower(); })())), 20000, 'addChild', 0, 0, 1));
__fz.done();
