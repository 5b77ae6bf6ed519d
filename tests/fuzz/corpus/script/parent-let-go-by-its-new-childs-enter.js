// A node added to a running parent whose enter callback takes the parent out of the scene, when
// the scene was all that held the parent: a plain node, a scroll view (which hands its children to
// its container) and a particle batch node.
var S = new vx.Scene();
__fz.runScene(S);
var makers = [
    function () { return vx.Node.create(); },
    function () { return vx.ScrollView.create({width: 40, height: 40}); },
    function () { return vx.ParticleBatchNode.create('red.png'); }
];
makers.forEach(function (make, n) {
    var parent = make();
    S.addChild(parent);
    __fz.tick(1);
    var child = n === 2
        ? vx.ParticleSystem.create({maxParticles: 4, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})
        : vx.Node.create();
    child.setOnEnterCallback(function () {
        parent.removeFromParent();
        __fz.gc();
    });
    T(() => parent.addChild(child));
    parent = child = null;
    __fz.gc();
    __fz.tick(1);
});
__fz.done();
