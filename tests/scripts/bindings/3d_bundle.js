// jsb.Bundle3D, the model reader that scripts own, and jsb.Sprite3DCache, the model-data cache.

(function readers() {
    var bundle = jsb.Bundle3D.createBundle();
    assert(bundle instanceof jsb.Bundle3D, 'a reader');
    assertEq(bundle.load('missing.v3b'), false);
    bundle.clear();
    ['loadNodes', 'loadMaterials', 'loadMeshDatas'].forEach(function (name) {
        assertThrows(function () { bundle[name]({}); }, 'js_vexel_3d_Bundle3D_' + name + ' : Error processing arguments');
    });
    assertThrows(function () { bundle.loadSkinData('id', {}); }, 'js_vexel_3d_Bundle3D_loadSkinData : Error processing arguments');
    assertThrows(function () { jsb.Bundle3D.loadObj({}, {}, {}, 'tri.obj'); }, 'js_vexel_3d_Bundle3D_loadObj : Error processing arguments');
    assertThrows(function () { jsb.Bundle3D.loadObj({}, {}, {}); }, 'js_vexel_3d_Bundle3D_loadObj : wrong number of arguments');

    jsb.Bundle3D.destroyBundle(bundle);
    assertThrows(function () { bundle.clear(); }, 'js_vexel_3d_Bundle3D_clear : Invalid Native Object', 'gone at once');
    assertThrows(function () { jsb.Bundle3D.destroyBundle(bundle); }, 'Invalid Native Object', 'not deleted twice');
    jsb.Bundle3D.destroyBundle(null);

    // Readers that scripts drop are deleted with their script objects.
    var before = __bind.proxyCount();
    for (var i = 0; i < 20; ++i) new jsb.Bundle3D();
    assertEq(__bind.proxyCount(), before + 20, 'each is paired while it lives');
})();

(function triangleLists() {
    assertEq(jsb.Bundle3D.getTrianglesList('tri.obj'), [{x: 0, y: 0, z: 0}, {x: 1, y: 0, z: 0}, {x: 0, y: 1, z: 0}]);
    assertEq(jsb.Bundle3D.getTrianglesList('quad.obj').length, 6, 'two triangles');
    assertEq(jsb.Bundle3D.getTrianglesList('missing.obj'), []);
    assertThrows(function () { jsb.Bundle3D.getTrianglesList(); }, 'wrong number of arguments');
    assertThrows(function () { jsb.Bundle3D.getTrianglesList({}); }, 'Error processing arguments');
})();

(function theCache() {
    var cache = jsb.Sprite3DCache.getInstance();
    assert(cache === jsb.Sprite3DCache.getInstance(), 'one script object');
    jsb.Sprite3D.create('tri.obj');
    cache.removeSprite3DData('tri.obj');
    cache.removeAllSprite3DData();
    jsb.Sprite3DCache.destroyInstance();
    assertThrows(function () { cache.removeAllSprite3DData(); }, 'Invalid Native Object', 'the old object names no cache');
    var fresh = jsb.Sprite3DCache.getInstance();
    assert(fresh !== cache, 'a new cache, a new object');
    fresh.removeAllSprite3DData();
})();
