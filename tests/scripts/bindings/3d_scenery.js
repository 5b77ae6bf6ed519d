// jsb.TextureCube, jsb.Skybox, jsb.BillBoard, jsb.AttachNode and jsb.Skeleton3D.

var faces = ['red.png', 'red.png', 'red.png', 'red.png', 'red.png', 'red.png'];

(function cubeMapsAndSkies() {
    var cube = jsb.TextureCube.create.apply(null, faces);
    assert(cube instanceof jsb.TextureCube && cube instanceof vx.Texture2D, 'a cube map');
    assertEq(cube.reloadTexture(), true);
    cube.setTexParameters(0x2601, 0x2601, 0x812F, 0x812F);
    assertThrows(function () { cube.setTexParameters(1, 2, 3); }, 'wrong number of arguments: 3, was expecting 4');
    assertThrows(function () { cube.setTexParameters(1, 2, 3, NaN); }, 'Error processing arguments');
    assertThrows(function () { jsb.TextureCube.prototype.setTexParameters.call({}, 1, 2, 3, 4); }, 'Invalid Native Object');

    var sky = jsb.Skybox.create();
    assert(sky instanceof jsb.Skybox && sky instanceof vx.Node, 'an empty sky');
    sky.setTexture(cube);
    sky.setTexture(null);
    assert(jsb.Skybox.create.apply(null, faces) instanceof jsb.Skybox, 'from six faces');
    assertThrows(function () { jsb.Skybox.create('a'); }, 'js_vexel_3d_Skybox_create : wrong number of arguments');
    var made = new jsb.Skybox();
    assertEq(made.init.apply(made, faces), true, 'a constructed sky is initialised by hand');
})();

(function billboards() {
    var plain = jsb.BillBoard.create();
    assert(plain instanceof jsb.BillBoard && plain instanceof vx.Sprite, 'a billboard');
    assertEq(plain.getMode(), 0);
    assertEq(jsb.BillBoard.create(true).getMode(), 1, 'a boolean is no file name: the mode form');
    assertEq(jsb.BillBoard.create(null).getMode(), 0);
    assertEq(jsb.BillBoard.create(2), null, 'a number is a file name: the image "2"');
    var file = jsb.BillBoard.create('red.png');
    assertEq([file.getMode(), file.getContentSize()], [0, {width: 8, height: 8}]);
    assertEq(jsb.BillBoard.create('red.png', 1).getMode(), 1);
    var part = jsb.BillBoard.create('red.png', {x: 0, y: 0, width: 4, height: 4});
    assertEq([part.getMode(), part.getContentSize()], [0, {width: 4, height: 4}]);
    assertEq(jsb.BillBoard.create('red.png', {x: 0, y: 0, width: 4, height: 4}, 1).getMode(), 1);
    var texture = file.getTexture();
    assertEq(jsb.BillBoard.createWithTexture(texture).getMode(), 0, 'mode 0 when omitted');
    assertEq(jsb.BillBoard.createWithTexture(texture, 1).getMode(), 1);
    assertThrows(function () { jsb.BillBoard.createWithTexture(5); },
                 'js_vexel_3d_BillBoard_createWithTexture : Error processing arguments');
    plain.setMode(1);
    assertEq(plain.getMode(), 1);
})();

(function bonesHaveNoScriptClass() {
    var skeleton = new jsb.Skeleton3D();
    assertEq([skeleton.getBoneByName('root'), skeleton.getRootBone(5), skeleton.getBoneByIndex(0)], [null, null, null]);
    assertEq([skeleton.getBoneCount(), skeleton.getRootCount(), skeleton.getBoneIndex(null)], [0, 0, -1]);
    skeleton.addBone(null);
    skeleton.updateBoneMatrix();
    skeleton.removeAllBones();
    assertThrows(function () { skeleton.addBone({}); }, 'js_vexel_3d_Skeleton3D_addBone : Error processing arguments');
    var attach = jsb.AttachNode.create(null);
    assert(attach instanceof jsb.AttachNode && attach instanceof vx.Node, 'an attach node without a bone');
    assertThrows(function () { jsb.AttachNode.create(vx.Node.create()); }, 'js_vexel_3d_AttachNode_create : Error processing arguments');
})();
