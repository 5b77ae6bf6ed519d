// A component taken off its node inside its own callback stops: a 3D body's contact callback, a
// navigation agent's move callback. No call comes after it left.
var S = new vx.Scene();
S.initWithPhysics();
S.setNavMesh(jsb.NavMesh.create('mesh.bin', 'mesh.geom'));
__fz.runScene(S);
var floor = body3d(0, 0, 0);
W().addPhysics3DObject(floor);
var falling = body3d(1, 0, 1.2);
var component = component3d(falling);
var contacts = 0, left = false;
falling.setCollisionCallback(function () {
    if (left) ++contacts;
    left = true;
    var node = component.getOwner();
    node.removeComponent(component);
    node.removeFromParent();
}, null);
steps3d(60);
__fz.tick(10);
if (contacts > 0) throw new Error('the body called back ' + contacts + ' times after its component left');

var walker = agent();
var moves = 0, gone = false;
walker.move({x: 8, y: 0, z: 2}, function () {
    if (gone) ++moves;
    gone = true;
    walker.getOwner().removeComponent(walker);
});
__fz.tick(30);
if (moves > 0) throw new Error('the agent called back ' + moves + ' times after it left its node');
__fz.done();
