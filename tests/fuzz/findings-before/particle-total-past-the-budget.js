// setTotalParticles(4194304) on a particle system: the setter takes the limit its reader takes; here the
// one call grew the heap by 800 MB, past the budget. Found by the counts family (seed 3000314344,
// lane 3, after 408 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
T(() => S.addChild(K(T(() => (() => { return vx.ParticleSystem.create(); })()) || T(() => (() => { var a0 = {a: 100, b: 'actions.json'}; return vx.ParticleSystem.create(a0); })()) || T(() => (() => { return new vx.ParticleSnow(); })()))));
everyOf('vx.ParticleSystem', function (x) { x.setTotalParticles(4194304); });
__fz.done();
