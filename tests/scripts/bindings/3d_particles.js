// jsb.ParticleSystem3D and jsb.PUParticleSystem3D: the base node's states and settings, systems
// made from a particle script that emit, pause and stop, and the refused arguments.

(function baseSystem() {
    assertEq(jsb.ParticleSystem3D.create, undefined, 'made only through its constructor');
    var system = new jsb.ParticleSystem3D();
    assert(system instanceof vx.Node, 'a node');
    assertEq([system.getState(), system.isEnabled(), system.isKeepLocal(), system.getBlendFunc()],
             [0, true, false, {src: 770, dst: 771}]);
    system.pauseParticleSystem();
    assertEq(system.getState(), 0, 'a stopped system does not pause');
    system.startParticleSystem();
    assertEq(system.getState(), 1);
    system.pauseParticleSystem();
    assertEq(system.getState(), 2);
    system.resumeParticleSystem();
    assertEq(system.getState(), 1);
    system.stopParticleSystem();
    assertEq(system.getState(), 0);
    system.setBlendFunc({src: 1, dst: 0});
    assertEq(system.getBlendFunc(), {src: 1, dst: 0});
    assertThrows(function () { system.setBlendFunc(5); },
                 'js_vexel_3d_extension_ParticleSystem3D_setBlendFunc : Error processing arguments');
    // The quota is kept to the limit that a particle script's quota is: past it, refused.
    system.setParticleQuota(32768);
    system.setParticleQuota(3000000000);
    assertEq([system.getParticleQuota(), system.getAliveParticleCount()], [32768, 0]);
    system.setKeepLocal(true);
    system.setEnabled(false);
    assertEq([system.isKeepLocal(), system.isEnabled()], [true, false]);
})();

(function scriptSystems() {
    var empty = jsb.PUParticleSystem3D.create();
    assert(empty instanceof jsb.PUParticleSystem3D && empty instanceof jsb.ParticleSystem3D, 'an empty system');
    assertEq(jsb.PUParticleSystem3D.create('scripts/missing.pu'), null);
    assertThrows(function () { jsb.PUParticleSystem3D.create('a', 'b', 'c'); },
                 'js_vexel_3d_extension_PUParticleSystem3D_create : wrong number of arguments');
    assertThrows(function () { jsb.PUParticleSystem3D.create({}); },
                 'js_vexel_3d_extension_PUParticleSystem3D_create : wrong number of arguments');
    assertEq(jsb.PUParticleSystem3D.create(12), null, 'a number is the file "12"');

    var system = jsb.PUParticleSystem3D.create('scripts/demo.pu');
    assert(system instanceof jsb.PUParticleSystem3D, 'made from the script');
    assertEq(system.isKeepLocal, jsb.ParticleSystem3D.prototype.isKeepLocal, 'from the base prototype');
    assertEq(system.getParentParticleSystem(), null, 'a top-level system');
    var copy = system.clone();
    assert(copy instanceof jsb.PUParticleSystem3D && copy !== system, 'a new object');
    var scene = new vx.Scene();
    scene.addChild(system);
    __bind.runScene(scene);
    system.startParticleSystem();
    assertEq(system.getState(), 1);
    __bind.tick(10);
    var techniques = system.getChildren().filter(function (c) { return c instanceof jsb.PUParticleSystem3D; });
    assertEq(techniques.length, 1, 'one technique');
    var technique = techniques[0];
    assert(technique.getParentParticleSystem() === system, 'a technique names its system');
    assert(technique.getAliveParticleCount() > 0, 'the script-driven start emits');
    system.pauseParticleSystem();
    assertEq(system.getState(), 2);
    var alive = technique.getAliveParticleCount();
    __bind.tick(3);
    assertEq(technique.getAliveParticleCount(), alive, 'paused');
    system.resumeParticleSystem();
    system.stopParticleSystem();
    assertEq(system.getState(), 0);

    var point = {x: 1, y: 2, z: 3};
    system.rotationOffset(point);
    assertEq(point, {x: 1, y: 2, z: 3}, 'the passed object is not written');
    assertEq(Object.keys(system.getDerivedOrientation()).sort(), ['w', 'x', 'y', 'z']);
    system.setDefaultWidth(7);
    system.setEmittedEmitterQuota(4096);
    system.setEmittedEmitterQuota(3000000000);
    system.setEmittedSystemQuota(32);
    system.setEmittedSystemQuota(33);
    system.setMaterialName('fire_flame');
    assertEq([system.getDefaultWidth(), system.getEmittedEmitterQuota(), system.getEmittedSystemQuota(),
              system.getMaterialName()], [7, 4096, 32, 'fire_flame'], 'quotas past their limits are refused');
    // A technique given a quota past the limit keeps its own, and starts with it.
    var quota = technique.getParticleQuota();
    technique.setParticleQuota(4294967295);
    assertEq(technique.getParticleQuota(), quota);
    system.startParticleSystem();
    __bind.tick(2);
    assert(technique.getAliveParticleCount() <= quota, 'within its quota');
    system.stopParticleSystem();
    assertThrows(function () { system.copyAttributesTo(null); },
                 'js_vexel_3d_extension_PUParticleSystem3D_copyAttributesTo : Error processing arguments');
    assertThrows(function () { system.copyAttributesTo(new jsb.ParticleSystem3D()); },
                 'js_vexel_3d_extension_PUParticleSystem3D_copyAttributesTo : Error processing arguments');
    assertThrows(function () { system.forceUpdate(NaN); }, 'Error processing arguments');
    system.copyAttributesTo(jsb.PUParticleSystem3D.create());
})();

// A script may take a technique out of its system and keep it elsewhere: once the system is gone the
// technique names no system, and it runs on where it now hangs.
(function aTechniqueOutlivesItsSystem() {
    var scene = new vx.Scene();
    var system = jsb.PUParticleSystem3D.create('scripts/demo.pu');
    scene.addChild(system);
    __bind.runScene(scene);
    system.startParticleSystem();
    __bind.tick(3);
    var technique = system.getChildren().filter(function (c) { return c instanceof jsb.PUParticleSystem3D; })[0];
    assert(technique.getParentParticleSystem() === system, 'a technique names its system');
    technique.retain();
    technique.removeFromParent(false);
    scene.addChild(technique);
    technique.release();
    system.removeFromParent();
    system = null;
    __bind.gc();
    __bind.drain();
    assertEq(technique.getParentParticleSystem(), null, 'the system went');
    var alive = technique.getAliveParticleCount();
    assert(alive > 0, 'its particles live on');
    __bind.tick(3);
    assert(technique.getAliveParticleCount() > alive, 'and it emits on');
})();
