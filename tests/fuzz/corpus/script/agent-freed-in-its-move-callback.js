// A navigation agent whose node its own move callback removes from the scene, freeing node and
// agent (in a later frame than the one they were made in, once nothing else holds them): the crowd
// update that called it never reads the freed agent.
var S = new vx.Scene();
S.setNavMesh(jsb.NavMesh.create('mesh.bin', 'mesh.geom'));
__fz.runScene(S);
var walker = agent();
var node = walker.getOwner();
var calls = 0;
walker.move({x: 8, y: 0, z: 2}, function () {
    if (++calls === 2) node.removeFromParent();
});
__fz.tick(10);
__fz.done();
