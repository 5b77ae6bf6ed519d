// A body that a joint still uses leaves the world (removePhysics3DObject, its node removed in the
// frame it entered, its component disabled), then the world steps: the joint leaves with it.
var S = new vx.Scene();
S.initWithPhysics();
__fz.runScene(S);
[
    function (a, b, na, ca) { W().removePhysics3DObject(a); },
    function (a, b, na, ca) { na.removeFromParent(); },
    function (a, b, na, ca) { ca.setEnabled(false); },
].forEach(function (leave) {
    var a = body3d(1, 0, 3), b = body3d(1, 0, 5);
    var ca = component3d(a), cb = component3d(b);
    var joint = jsb.Physics3DPointToPointConstraint.create(a, b, {x: 0, y: 1, z: 0}, {x: 0, y: -1, z: 0});
    W().addPhysics3DConstraint(joint);
    leave(a, b, ca.getOwner(), ca);
    steps3d(3);
    __fz.tick(2);
    T(function () { cb.getOwner().removeFromParent(); });
    T(function () { ca.getOwner().removeFromParent(); });
    __fz.tick(1);
});
__fz.done();
