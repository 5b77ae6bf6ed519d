// vx.TMXLayer and vx.TMXTiledMap over map.tmx: a 3 x 2 layer "ground" (top row red, empty, blue
// flipped; bottom row blue, red, red), a group "spawns" and tile properties for GID 2.

function loadMap() {
    var map = vx.TMXTiledMap.create('map.tmx');
    assert(map instanceof vx.TMXTiledMap, 'the map loads');
    return map;
}

(function theMapHoldsItsLayersGroupsAndProperties() {
    var map = loadMap();
    assertEq(map.getMapSize(), {width: 3, height: 2});
    assertEq(map.getTileSize(), {width: 16, height: 16});
    assertEq(map.getMapOrientation(), 0);
    assertEq(map.getProperty('level'), '7');
    assertEq(map.getProperty('absent'), null);
    assertEq(map.getProperties(), {level: '7'});
    var layer = map.getLayer('ground');
    assert(layer instanceof vx.TMXLayer && layer instanceof vx.SpriteBatchNode);
    assert(map.getLayer('ground') === layer);
    assertEq(map.getLayer('sky'), null);
    assert(map.getObjectGroup('spawns') instanceof vx.TMXObjectGroup);
    assertEq(map.getObjectGroup('nobody'), null);
    assertEq(map.getObjectGroups().length, 1);
    map.setObjectGroups([]);
    assertEq(map.getObjectGroups(), []);
    assertEq(map.getPropertiesForGID(2), {kind: 'water'});
    assertEq(map.getPropertiesForGID(1), null);
    var holder = vx.Node.create();
    assertEq(map.getPropertiesForGID(2, holder), true);
    assertEq(map.getPropertiesForGID(1, null), false);
    assertThrows(function () { map.getPropertiesForGID(2, 'x'); },
                 'js_vexel_TMXTiledMap_getPropertiesForGID : wrong number of arguments');
    assertEq(vx.TMXTiledMap.create('nowhere.tmx'), null);
    assertEq(vx.TMXTiledMap.createWithXML('<map', '.'), null);
})();

(function tilesReadAndChange() {
    var layer = loadMap().getLayer('ground');
    assertEq(layer.getLayerName(), 'ground');
    assertEq(layer.getLayerSize(), {width: 3, height: 2});
    assertEq(layer.getMapTileSize(), {width: 16, height: 16});
    assertEq(layer.getProperty('depth'), '2');
    assertEq(layer.getTileGIDAt({x: 0, y: 0}), 1);
    assertEq(layer.getTileGIDAt({x: 1, y: 0}), 0, 'an empty tile');
    assertEq(layer.getTileGIDAt({x: 2, y: 0}), 2, 'without the flip bit');
    assertEq(layer.getTileGIDAt({x: 2, y: 0}, 0), 2, 'the flags argument changes nothing');
    assertThrows(function () { layer.getTileGIDAt({x: 0, y: 0}, 0, 0); },
                 'js_vexel_TMXLayer_getTileGIDAt : wrong number of arguments: 3, was expecting 1');
    assertThrows(function () { layer.getTileGIDAt({x: 0, y: 0}, NaN); },
                 'js_vexel_TMXLayer_getTileGIDAt : Error processing arguments');
    assertEq(layer.getPositionAt({x: 1, y: 0}), {x: 16, y: 16}, 'row 0 is the top row');
    layer.setTileGID(2, {x: 1, y: 0});
    assertEq(layer.getTileGIDAt({x: 1, y: 0}), 2);
    layer.setTileGID(1, {x: 1, y: 0}, 0x40000000);
    assertEq(layer.getTileGIDAt({x: 1, y: 0}), 1);
    assertThrows(function () { layer.setTileGID(1, 'here'); }, 'js_vexel_TMXLayer_setTileGID : wrong number of arguments');
    layer.removeTileAt({x: 0, y: 1});
    assertEq(layer.getTileGIDAt({x: 0, y: 1}), 0);
    assertEq(layer.getTileAt({x: 0, y: 1}), null, 'no sprite for an empty tile');
    var tile = layer.getTileAt({x: 1, y: 1});
    if (tile !== null) assert(layer.getTileAt({x: 1, y: 1}) === tile, 'the same sprite again');
})();

(function coordinatesOutsideTheLayerAndReleasedMapsAreRefused() {
    var layer = loadMap().getLayer('ground');
    [{x: 3, y: 0}, {x: 0, y: 2}, {x: -1, y: 0}, {x: 1e9, y: 1e9}].forEach(function (p) {
        assertEq(layer.getTileGIDAt(p), 0, JSON.stringify(p));
        assertEq(layer.getTileAt(p), null);
        layer.setTileGID(1, p);
        layer.removeTileAt(p);
    });
    // A layer's size keeps to the limit of a map file's layers: the set-up walks its cells.
    [{width: 2049, height: 2048}, {width: 3e9, height: 0.001}, {width: -1, height: 2}, {width: NaN, height: 1}]
        .forEach(function (size) {
            layer.setLayerSize(size);
            assertEq(layer.getLayerSize(), {width: 3, height: 2}, JSON.stringify(size) + ' is refused');
        });
    layer.setLayerSize({width: 2048, height: 2048});
    layer.setupTiles();
    layer.setLayerSize({width: 3, height: 2});
    layer.releaseMap();
    assertEq(layer.getTileGIDAt({x: 0, y: 0}), 0, 'after releaseMap');
    layer.setTileGID(1, {x: 0, y: 0});
    assertEq(layer.getTileAt({x: 0, y: 0}), null);
    layer.setupTiles();
})();

(function layersFromDescriptionsAndTheirTileset() {
    var info = vx.TMXMapInfo.create('map.tmx');
    var tileset = info.getTilesets()[0];
    var layerInfo = info.getLayers()[0];
    var layer = vx.TMXLayer.create(tileset, layerInfo, info);
    assert(layer instanceof vx.TMXLayer);
    assertEq(vx.TMXLayer.create(null, layerInfo, info), null, 'no tileset');
    assertEq(vx.TMXLayer.create(tileset, null, null), null, 'no descriptions');
    assertThrows(function () { vx.TMXLayer.create(1, layerInfo, info); }, 'js_vexel_TMXLayer_create : Error processing arguments');
    var empty = new vx.TMXLayer();
    assertEq(empty.getTileGIDAt({x: 0, y: 0}), 0, 'a layer without an initialiser has no tiles');
    assertEq(empty.initWithTilesetInfo(null, layerInfo, info), false);
    assertThrows(function () { empty.initWithTilesetInfo(tileset, vx.TMXLayerInfo.prototype, info); }, 'Invalid Native Object');
    assertEq(empty.initWithTilesetInfo(tileset, layerInfo, info), true);
    empty.setupTiles();
    assertEq(empty.getTileGIDAt({x: 0, y: 1}), 2);
    assert(layer.getTileSet() === tileset);
    layer.setTileSet(null);
    assertEq(layer.getTileSet(), null);
    assertThrows(function () { layer.setTiles([1, 2]); }, 'js_vexel_TMXLayer_setTiles : Error processing arguments');
    assertThrows(function () { layer.setTiles(); }, 'js_vexel_TMXLayer_setTiles : wrong number of arguments: 0, was expecting 1');
    layer.setLayerName('renamed');
    layer.setLayerSize({width: 1, height: 1});
    layer.setMapTileSize({width: 8, height: 8});
    layer.setLayerOrientation(2);
    layer.setProperties({p: 1});
    assertEq([layer.getLayerName(), layer.getLayerSize(), layer.getMapTileSize(), layer.getLayerOrientation(), layer.getProperties()],
             ['renamed', {width: 1, height: 1}, {width: 8, height: 8}, 2, {p: 1}]);
})();

(function theMapDrawsItsTilesInOneCall() {
    var scene = new vx.Scene();
    var map = loadMap();
    scene.addChild(map);
    __bind.runScene(scene);
    __bind.tick(2);
    assertEq(__core.drawCalls(), 1, 'the layer is one batch');
    var red = [255, 0, 0, 255], blue = [0, 0, 255, 255];
    assertEq(__core.pixel(8, 24), red, 'top left');
    assertEq(__core.pixel(40, 24), blue, 'top right, flipped');
    assertEq(__core.pixel(8, 8), blue, 'bottom left');
    assertEq(__core.pixel(24, 8), red);
    assert(__core.pixel(24, 24)[0] === 0 && __core.pixel(24, 24)[2] === 0, 'the empty tile shows the background');
    map.getLayer('ground').setTileGID(2, {x: 1, y: 0});
    __bind.tick(1);
    assertEq(__core.pixel(24, 24), blue, 'a changed tile is drawn');
})();
