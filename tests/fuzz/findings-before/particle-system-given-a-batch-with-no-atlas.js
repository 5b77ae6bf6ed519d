// A particle system given, by script, a particle batch node whose atlas is not made: setBatchNode called
// through the null atlas (UBSan, VXParticleSystemQuad.cpp). Found by the shared family (seed 3000314233,
// lane 3, after 277 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
K(T(() => (() => { return new jsb.Mesh(); })()));
K(T(() => (() => { return new jsb.Mesh(); })()));
K(T(() => (() => { var a0 = 'go'; var a1 = {x: 4, y: 0}; var a2 = 'actions.json'; var a3 = 'red.png'; var a4 = 'Arial'; var a5 = 'sheet.plist'; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { return new jsb.TextureCube(); })()) || T(() => (() => { return new vx.Texture2D(); })()));
T(() => shared('jsb.Mesh', 'setTexture', pick('vx.Texture2D', 0), []));
K(T(() => (() => { var a0 = {a: 4, b: 'hero.atlas'}; return vx.ParticleSystem.create(a0); })()) || T(() => (() => { var a0 = 10000000; return vx.ParticleSmoke.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = 0; return vx.ParticleFire.createWithTotalParticles(a0); })()));
K(T(() => (() => { var a0 = -1; return vx.ParticleSystem.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = 10000000; return vx.ParticleExplosion.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = 0.25; return vx.ParticleFlower.createWithTotalParticles(a0); })()));
K(T(() => (() => { var a0 = (pick('vx.Texture2D', 5) || K(T(() => (() => { var a0 = 'cape.png'; var a1 = 'wave.v3t'; var a2 = 'beep.wav'; var a3 = 'walk'; var a4 = 'hero.json'; var a5 = 'hero_armature.json'; return jsb.TextureCube.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { return new vx.Texture2D(); })()) || T(() => (() => { return new jsb.TextureCube(); })()))); var a1 = -1; return vx.ParticleBatchNode.createWithTexture(a0, a1); })()) || T(() => (() => { var a0 = 'red.png'; var a1 = 100000000; return vx.ParticleBatchNode.create(a0, a1); })()) || T(() => (() => { return new vx.ParticleBatchNode(); })()));
T(() => shared('vx.ParticleSystem', 'setBatchNode', pick('vx.ParticleBatchNode', 0), ['updateWithNoTime', 'update', 'updateDisplayedColor', 'updateDisplayedOpacity', 'updateTransform', 'visit']));
__fz.done();
