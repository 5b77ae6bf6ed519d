// A GL node's draw runs in the middle of the render, after the nodes drawn after it have queued
// their draws: a particle system started again there gave up the beam and the trail whose draws
// were queued, and a navigation mesh let go of there freed the debug draw it had queued.
var S = new vx.Scene();
__fz.runScene(S);
var system = jsb.PUParticleSystem3D.create('scripts/lightning.pu');
if (!system) throw new Error('no particle system');
system.setPosition3D({x: 240, y: 160, z: 0});
system.setScale(4);
system.startParticleSystem();
S.addChild(system, 1);
var mesh = jsb.NavMesh.create('mesh.bin', 'mesh.geom');
if (!mesh) throw new Error('no navigation mesh');
S.setNavMesh(mesh);
mesh.setDebugDrawEnable(true);
S.setNavMeshDebugCamera(S.getDefaultCamera());
var step = 0;
var node = new vx.GLNode();
// Drawn before the 3D draws: they are queued by then and read as the frame draws.
node.setGlobalZOrder(-1);
node.draw = function () {
    if (step === 3) system.startParticleSystem();
    if (step === 4) {
        S.setNavMesh(null);
        mesh = null;
        __fz.gc();
    }
};
S.addChild(node, 0);
for (step = 0; step < 7; ++step) __fz.tick(1);
S.removeAllChildren();
node = system = null;
__fz.gc();
__fz.tick(1);
__fz.done();
