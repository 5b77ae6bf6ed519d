// vexel-script-fuzz seed 3000272318 (deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// deep
T(() => deep(() => K(T(() => (() => { var a0 = '0'; var a1 = 'hero'; return vx.LabelAtlas._create(a0, a1); })()) || T(() => (() => { var a0 = 'scripts/fire.pu'; var a1 = 'red.png'; var a2 = 2; var a3 = 1; var a4 = 48; return vx.LabelAtlas._create(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = 'hero_armature.json'; var a1 = 1; var a2 = {x: 0, y: 1, z: 0}; var a3 = 0.5; return vx.TileMapAtlas.create(a0, a1, a2, a3); })())), 16384, 'addChild', 0, 1, 1));
T(() => deep(() => K(T(() => (() => { var a0 = -1; return vx.ParticleFire.createWithTotalParticles(a0); })()) || T(() => (() => { return vx.ParticleFire.create(); })()) || T(() => (() => { return new vx.ParticleFire(); })())), 20000, 'addChild', 0, 0, 2));
__fz.done();
