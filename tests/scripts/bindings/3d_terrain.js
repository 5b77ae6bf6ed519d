// jsb.Terrain: creation from a description, height data, heights, rays and refused descriptions.

function description(extra) {
    var d = {heightMap: 'height17.png', alphaMap: '', chunkSize: {width: 8, height: 8}, mapHeight: 10, mapScale: 1};
    for (var key in extra) d[key] = extra[key];
    return d;
}

(function createsFromADescription() {
    var terrain = jsb.Terrain.create(description({}));
    assert(terrain instanceof jsb.Terrain && terrain instanceof vx.Node, 'a terrain');
    assertEq(terrain.getTerrainSize(), {width: 17, height: 17});
    var heights = terrain.getHeightData();
    assertEq(heights.length, 17 * 17, 'one height a vertex');
    assert(heights[16] > heights[0], 'rising along x');
    assertEq(heights[17], heights[0], 'row by row');
    assert(terrain.getMaxHeight() > terrain.getMinHeight(), 'a range');
    var a = terrain.getHeight(0, 0), b = terrain.getHeight({x: 0, y: 0});
    assertEq(typeof a, 'number');
    assertEq(a, b, 'both forms');
    assertEq(terrain.getHeight(0, 0, null), a, 'with a null normal');
    assertThrows(function () { terrain.getHeight({x: 0, y: 0}, {}); }, 'Invalid Native Object');
    assertThrows(function () { terrain.getHeight(); }, 'js_vexel_3d_Terrain_getHeight : wrong number of arguments');
    assertEq(typeof terrain.getImageHeight(3, 3), 'number');

    var ray = {origin: {x: 0, y: 100, z: 0}, direction: {x: 0, y: -1, z: 0}};
    var hit = terrain.getIntersectionPoint(ray);
    assert(Math.abs(hit.y - a) < 0.5, 'the hit lies on the surface');
    var point = {x: 7, y: 7, z: 7};
    assertEq(terrain.getIntersectionPoint(ray, point), true);
    assertEq(point, {x: 7, y: 7, z: 7}, 'the point is not written');
    assertEq(terrain.getIntersectionPoint({origin: {x: 0, y: 100, z: 0}, direction: {x: 0, y: 1, z: 0}}, point), false);
    assertThrows(function () { terrain.getIntersectionPoint(5); }, 'wrong number of arguments');
    assertThrows(function () { terrain.getHeightData(1); }, 'wrong number of arguments');
    assertThrows(function () { jsb.Terrain.prototype.getHeightData.call({}, 1); }, 'wrong number of arguments', 'the count first');
    assertThrows(function () { jsb.Terrain.prototype.getHeightData.call({}); }, 'js_vexel_Terrain_getHeightData : Invalid Native Object');
})();

(function descriptions() {
    assert(jsb.Terrain.create(description({}), 0) instanceof jsb.Terrain, 'skirts');
    assertThrows(function () { jsb.Terrain.create(description({}), 'x'); }, 'Error processing arguments');
    assertThrows(function () { jsb.Terrain.create(); }, 'wrong number of arguments');
    assertThrows(function () { jsb.Terrain.create(5); }, 'Error processing arguments');
    ['heightMap', 'alphaMap', 'chunkSize'].forEach(function (key) {
        var d = description({});
        delete d[key];
        assertThrows(function () { jsb.Terrain.create(d); }, 'Error processing arguments', 'without ' + key);
    });
    var noScale = description({});
    delete noScale.mapScale;
    assertEq(jsb.Terrain.create(noScale), null, 'a missing scale is NaN, which the terrain refuses');
    assertEq(jsb.Terrain.create(description({heightMap: 'height10.png'})), null, 'a size that is no power of two');
    assertEq(jsb.Terrain.create(description({heightMap: 'missing.png'})), null);

    // At most four detail maps are taken; an element that does not convert keeps the default map.
    var many = [];
    for (var i = 0; i < 6; ++i) many.push({file: 'red.png', size: 10 + i});
    assert(jsb.Terrain.create(description({alphaMap: 'red.png', detailMap: many})) instanceof jsb.Terrain, 'six entries');
    __bind.log(true);
    assert(jsb.Terrain.create(description({detailMap: [5, {file: 'red.png', size: 3}]})) instanceof jsb.Terrain,
           'a bad element');
    assert(__bind.log(true).indexOf('jsval_to_DetailMap') >= 0, 'the bad element is reported');
    var terrain = new jsb.Terrain();
    assertEq(terrain.initWithTerrainData(description({}), 1), true, 'the generated form takes the description too');
    assertThrows(function () { terrain.initWithTerrainData(5, 1); }, 'Error processing arguments');
    assertThrows(function () { terrain.setDetailMap(0, {file: 'red.png', size: 1}); },
                 'js_vexel_3d_Terrain_setDetailMap : Error processing arguments');
})();

(function mapsOutsideTheGameAreRefused() {
    ['/dev/zero', '../height17.png', 'maps/../../height17.png', '/etc/hostname'].forEach(function (name) {
        assertThrows(function () { jsb.Terrain.create(description({heightMap: name})); },
                     'Terrain: the height map "' + name + '" lies outside the files scripts may read', name);
        assertThrows(function () { jsb.Terrain.create(description({alphaMap: name})); },
                     'Terrain: the alpha map "' + name + '" lies outside the files scripts may read', name);
        __bind.log(true);
        assert(jsb.Terrain.create(description({detailMap: [{file: name, size: 3}]})) instanceof jsb.Terrain,
               'a refused detail map keeps the default map: ' + name);
        assert(__bind.log(true).indexOf('the detail map "' + name + '" lies outside') >= 0, 'reported: ' + name);
        // The methods that name a map on their own are confined the same way.
        var terrain = jsb.Terrain.create(description({}));
        var heights = terrain.getHeightData().length;
        assertEq(terrain.initHeightMap(name), false, 'initHeightMap refuses ' + name);
        terrain.resetHeightMap(name);
        terrain.setLightMap(name);
        var said = __bind.log(true);
        assertEq(said.split('Terrain: the height map "' + name + '" lies outside').length - 1, 2, 'both reported: ' + name);
        assert(said.indexOf('Terrain: the light map "' + name + '" lies outside') >= 0, 'the light map reported: ' + name);
        assertEq(terrain.getHeightData().length, heights, 'the terrain keeps its map: ' + name);
    });
    var terrain = jsb.Terrain.create(description({}));
    assertEq(terrain.initHeightMap('height17.png'), true, 'a map of the game is read');
})();
