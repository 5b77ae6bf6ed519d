// vexel-script-fuzz seed 2000272208 (deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// deep
T(() => deep(() => K(T(() => (() => { return new vxs.Bone(); })()) || T(() => (() => { var a0 = 0.05; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })())), 16384, 'addChildBone', 1, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 'walk'; var a1 = 'green.png'; var a2 = 12; var a3 = {x: 0, y: -1, z: 0}; return vx.LabelTTF.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 'scripts/swarm.pu'; var a1 = {width: 40, height: 40}; return jsb.BillBoard.create(a0, a1); })()) || T(() => (() => { var a0 = 'green.png'; var a1 = 'mesh.geom'; var a2 = 2; return vx.LabelBMFont.create(a0, a1, a2); })())), 16384, 'addChild', 1, 0, 1));
__fz.done();
