// The 3D classes in "jsb": their parents, the functions the hand-written bindings add, and the
// classes that scripts cannot construct.

(function classesAndParents() {
    var parents = [
        ['Animate3D', vx.ActionInterval], ['Sprite3D', vx.Node], ['AttachNode', vx.Node],
        ['TextureCube', vx.Texture2D], ['Terrain', vx.Node], ['Skybox', vx.Node], ['BillBoard', vx.Sprite],
        ['Sprite3DCache', null], ['Bundle3D', null], ['Skeleton3D', null], ['Animation3D', null], ['Mesh', null],
    ];
    parents.forEach(function (entry) {
        var cls = jsb[entry[0]];
        assertEq(typeof cls, 'function', entry[0]);
        var parent = Object.getPrototypeOf(cls.prototype);
        if (entry[1]) assert(parent === entry[1].prototype, entry[0] + ' extends its parent');
        else assert(parent === Object.prototype, entry[0] + ' has no parent');
        assertEq(cls.prototype.__nativeObj, true, entry[0]);
    });
    // Added by hand, read-only and permanent.
    var added = [[jsb.Sprite3D, 'createAsync', 4], [jsb.Terrain, 'create', 2], [jsb.Bundle3D, 'getTrianglesList', 1],
                 [jsb.Sprite3D.prototype, 'getAABB', 0], [jsb.Mesh.prototype, 'getMeshVertexAttribute', 1],
                 [jsb.TextureCube.prototype, 'setTexParameters', 4], [jsb.Terrain.prototype, 'getHeightData', 0]];
    added.forEach(function (entry) {
        var d = Object.getOwnPropertyDescriptor(entry[0], entry[1]);
        assert(d && typeof d.value === 'function', entry[1]);
        assertEq([d.writable, d.configurable, d.value.length], [false, false, entry[2]], entry[1]);
    });
    assertEq(jsb.Animate3D.createWithFrames.length, 3, 'the smallest count');
    assertEq(jsb.BillBoard.create.length, 0);
})();

(function constructors() {
    assert(new jsb.Mesh() instanceof jsb.Mesh, 'a mesh');
    assert(new jsb.Skeleton3D().getBoneCount() === 0, 'an empty skeleton');
})();
