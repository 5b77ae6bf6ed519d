// vx.ParticleSystem (the base and the quad class under one name) and the eleven presets.

var base = Object.getPrototypeOf(vx.ParticleSystem.prototype).constructor;

(function theNameHoldsTheQuadClassAndTheBaseIsItsParent() {
    var q = new vx.ParticleSystem();
    assert(q instanceof vx.ParticleSystem && q instanceof base && q instanceof vx.Node);
    assert(vx.ParticleSystem !== base);
    assert(vx.ParticleSystem.prototype.hasOwnProperty('setDisplayFrame'));
    assert(!vx.ParticleSystem.prototype.hasOwnProperty('setDuration'));
    assert(base.prototype.hasOwnProperty('setDuration'));
    assertEq(vx.ParticleSystem.extend, undefined, 'the quad class gets no extend');
    assertEq(typeof base.extend, 'function');
    assertEq(Object.keys(base.prototype).filter(function (k) { return typeof base.prototype[k] === 'function'; }).length, 100);
    var fromBase = base.create('spark.plist');
    assert(fromBase instanceof base && !(fromBase instanceof vx.ParticleSystem), 'the base factory makes a base emitter');
    assert(vx.ParticleSystem.create('spark.plist') instanceof vx.ParticleSystem);
})();

(function quadCreateForms() {
    var empty = vx.ParticleSystem.create();
    assertEq(empty.getTotalParticles(), 150);
    assertEq(empty.getTexture(), null);
    var fromFile = vx.ParticleSystem.create('spark.plist');
    assertEq(fromFile.getTotalParticles(), 40);
    assert(fromFile.getTexture() instanceof vx.Texture2D, 'the texture named in the file');
    assertEq(vx.ParticleSystem.create(5).getTexture(), null, 'a number names a file: "5" holds no emitter');
    var fromMap = vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 1, duration: -1});
    assertEq(fromMap.getTotalParticles(), 12);
    vx.ParticleSystem.create(null);
    vx.ParticleSystem.create({});
    assertThrows(function () { vx.ParticleSystem.create(true); }, 'js_vexel_ParticleSystemQuad_create : wrong number of arguments');
    assertThrows(function () { vx.ParticleSystem.create('a', 'b'); }, 'js_vexel_ParticleSystemQuad_create : wrong number of arguments');
    assertEq(vx.ParticleSystem.createWithTotalParticles(7).getTotalParticles(), 7);
    assertThrows(function () { vx.ParticleSystem.createWithTotalParticles(); },
                 'js_vexel_ParticleSystemQuad_createWithTotalParticles : wrong number of arguments');
    assertThrows(function () { base.create(undefined); }, 'js_vexel_ParticleSystem_create : Error processing arguments');
})();

(function propertiesRoundTrip() {
    var p = vx.ParticleSystem.createWithTotalParticles(10);
    [['Life', 2.5], ['Duration', -1], ['Angle', 45], ['StartSize', 8], ['EndSpinVar', 3], ['EmissionRate', 20],
     ['Speed', 4], ['RadialAccel', -2], ['StartRadius', 10], ['RotatePerSecondVar', 1.5]].forEach(function (c) {
        p['set' + c[0]](c[1]);
        assertEq(p['get' + c[0]](), c[1], c[0]);
    });
    p.setGravity({x: 1, y: -2});
    assertEq(p.getGravity(), {x: 1, y: -2});
    p.setSourcePosition({x: 3, y: 4});
    assertEq(p.getSourcePosition(), {x: 3, y: 4});
    p.setStartColor({r: 255, g: 0, b: 0, a: 255});
    assertEq(p.getStartColor(), {r: 255, g: 0, b: 0, a: 255});
    p.setEndColor({r: 127.5, g: 64, b: 0, a: 255});
    assertEq(p.getEndColor(), {r: 127, g: 64, b: 0, a: 255}, 'components read back truncated');
    p.setEmitterMode(1.9);
    assertEq(p.getEmitterMode(), 1);
    p.setPositionType(2);
    assertEq(p.getPositionType(), 2);
    p.setBlendFunc({src: 1, dst: 1});
    assertEq(p.getBlendFunc(), {src: 1, dst: 1});
    p.setBlendAdditive(true);
    assertEq(p.isBlendAdditive(), true);
    p.setTotalParticles(30);
    assertEq(p.getTotalParticles(), 30, 'the quad grows its storage');
    // As many as the constructor and the particle files take, and no more.
    p.setTotalParticles(65536);
    assertEq(p.getTotalParticles(), 65536);
    [65537, 4194304, 33554432].forEach(function (n) {
        p.setTotalParticles(n);
        assertEq(p.getTotalParticles(), 65536, n + ' particles are refused');
    });
    var fire = vx.ParticleFire.create();
    fire.setTotalParticles(4194304);
    assertEq(fire.getTotalParticles(), 250, 'a preset keeps its count');
    p.setTotalParticles(30);
    var b = base.createWithTotalParticles(5);
    b.setTotalParticles(500);
    assert(b.getTotalParticles() <= 5, 'the base emitter keeps its storage bound');
    assertEq(p.getParticleCount(), 0);
    assertEq(p.addParticle(), true);
    assertEq(p.getParticleCount(), 1);
    assertEq(p.getBatchNode(), null);
    assertThrows(function () { p.setLife('long'); }, 'js_vexel_ParticleSystem_setLife : Error processing arguments');
    assertThrows(function () { p.setTexture({}); }, 'Invalid Native Object');
    assertThrows(function () { p.setTexture('red.png'); }, 'js_vexel_ParticleSystem_setTexture : Error processing arguments');
    p.setTexture(null);
    p.setTextureWithRect(null, {x: 0, y: 0, width: 1, height: 1});
    p.setDisplayFrame(null);
    p.listenRendererRecreated(null);
    assertThrows(function () { p.setTextureWithRect({}, 5); }, 'Invalid Native Object', 'the texture first');
})();

(function dictionaryInitialisers() {
    var p = new vx.ParticleSystem();
    assertEq(p.initWithDictionary({maxParticles: 9, textureFileName: 'red.png'}), true);
    assertEq(p.getTotalParticles(), 9);
    assertEq(p.initWithDictionary({maxParticles: 3}, 3), true, 'a number is a directory name');
    assertThrows(function () { p.initWithDictionary('x'); }, 'js_vexel_ParticleSystem_initWithDictionary : wrong number of arguments');
    assertEq(p.initWithFile('spark.plist'), true);
    assertEq(p.initWithTotalParticles(4), true);
    assertEq(p.getTotalParticles(), 4);
})();

(function particleRecordsHaveNoScriptForm() {
    var p = vx.ParticleSystem.create();
    assertThrows(function () { p.updateQuadWithParticle(1, {x: 0, y: 0}); },
                 'js_vexel_ParticleSystem_updateQuadWithParticle : Error processing arguments');
    assertThrows(function () { p.updateQuadWithParticle(1); },
                 'js_vexel_ParticleSystem_updateQuadWithParticle : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { p.initParticle({}); }, 'js_vexel_ParticleSystem_initParticle : Error processing arguments');
    assertEq(vx.ParticleSystem.prototype.setTextureWithRect.length, 2);
})();

(function ctorIsTheBaseClasssOwn() {
    assert(base.prototype.hasOwnProperty('ctor') && !vx.ParticleSystem.prototype.hasOwnProperty('ctor'));
    var q = new vx.ParticleSystem();
    assertThrows(function () { q.ctor(); }, 'js_vexel_ParticleSystem_ctor : the object already has a native object');
})();

(function anEmitterDrawsItsParticles() {
    var p = vx.ParticleSystem.create('spark.plist');
    p.setPositionX(32);
    p.setPositionY(32);
    p.setPosVar({x: 0, y: 0});
    p.setSpeed(0);
    p.setEmissionRate(100);
    var scene = vx.Scene.create();
    scene.addChild(p);
    __bind.runScene(scene);
    __bind.tick(10);
    assert(p.getParticleCount() > 0, 'emitting');
    assertEq(p.isActive(), true);
    var px = __probe.pixel(32, 32);
    assert(px[0] > 200 && px[1] < 50, 'red particles at the emitter: ' + px);
    p.stopSystem();
    assertEq(p.isActive(), false);
    p.resetSystem();
    assertEq(p.isActive(), true);
})();

(function presetsCarryTheirDefaults() {
    var counts = {ParticleFire: 250, ParticleFireworks: 1500, ParticleSun: 350, ParticleGalaxy: 200,
                  ParticleFlower: 250, ParticleMeteor: 150, ParticleSpiral: 500, ParticleExplosion: 700,
                  ParticleSmoke: 200, ParticleSnow: 700, ParticleRain: 1000};
    Object.keys(counts).forEach(function (name) {
        var p = vx[name].create();
        assert(p instanceof vx[name] && p instanceof vx.ParticleSystem, name);
        assertEq(p.getTotalParticles(), counts[name], name);
        assertThrows(function () { vx[name].create(1); }, 'js_vexel_' + name + '_create : wrong number of arguments');
    });
    assertEq(vx.ParticleRain.createWithTotalParticles(50).getTotalParticles(), 50);
    assertEq(vx.ParticleRain.createWithTotalParticles(2.7).getTotalParticles(), 2);
    assertThrows(function () { vx.ParticleRain.createWithTotalParticles('many'); },
                 'js_vexel_ParticleRain_createWithTotalParticles : Error processing arguments');
    assertThrows(function () { vx.ParticleSun.create().init(1); },
                 'js_vexel_ParticleSun_init : wrong number of arguments: 1, was expecting 0');
    var g = new vx.ParticleGalaxy();
    assertEq(g.getTotalParticles(), 0, 'no preset until init');
    assertEq(g.init(), true);
    assertEq(g.getTotalParticles(), 200);
    assert(!vx.ParticleFire.prototype.hasOwnProperty('init'), 'fire has no methods of its own');
    var f = new vx.ParticleFire();
    assertEq(f.initWithTotalParticles(20), true);
})();
