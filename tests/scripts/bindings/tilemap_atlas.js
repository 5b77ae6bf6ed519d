// vx.TileMapAtlas over atlas.tga: a 3 x 2 map whose red bytes name tiles of tiles.png (0 is empty).
// Cells, bottom row first: (0, 0) 1, (1, 0) 0, (2, 0) 2; (0, 1) 2, (1, 1) 1, (2, 1) 0.

(function tilesReadAndChangeInsideTheImage() {
    var atlas = vx.TileMapAtlas.create('tiles.png', 'atlas.tga', 16, 16);
    assert(atlas instanceof vx.TileMapAtlas && atlas instanceof vx.AtlasNode);
    assertEq(atlas.getTileAt({x: 0, y: 0}).r, 1);
    assertEq(atlas.getTileAt({x: 2, y: 0}).r, 2);
    atlas.setTile({r: 2, g: 0, b: 0}, {x: 0, y: 0});
    assertEq(atlas.getTileAt({x: 0, y: 0}).r, 2);
    assertEq(atlas.getTGAInfo(), null, 'the TGA record has no script form');
    assertThrows(function () { atlas.getTGAInfo(1); },
                 'js_vexel_TileMapAtlas_getTGAInfo : wrong number of arguments: 1, was expecting 0');
    assertThrows(function () { atlas.setTGAInfo({}); }, 'js_vexel_TileMapAtlas_setTGAInfo : Error processing arguments');
    assertThrows(function () { atlas.setTGAInfo(); },
                 'js_vexel_TileMapAtlas_setTGAInfo : wrong number of arguments: 0, was expecting 1');
})();

(function coordinatesOutsideTheImageAndReleasedMapsAreRefused() {
    var atlas = vx.TileMapAtlas.create('tiles.png', 'atlas.tga', 16, 16);
    [{x: 3, y: 0}, {x: 0, y: 2}, {x: -1, y: 0}, {x: NaN, y: 0}].forEach(function (p) {
        if (isNaN(p.x)) {
            assertThrows(function () { atlas.getTileAt(p); }, 'js_vexel_TileMapAtlas_getTileAt : Error processing arguments');
            return;
        }
        assertEq(atlas.getTileAt(p), {r: 0, g: 0, b: 0}, JSON.stringify(p));
        atlas.setTile({r: 1, g: 0, b: 0}, p);
    });
    atlas.releaseMap();
    assertEq(atlas.getTileAt({x: 0, y: 0}), {r: 0, g: 0, b: 0}, 'after releaseMap');
    atlas.setTile({r: 1, g: 0, b: 0}, {x: 0, y: 0});
})();

(function initialisersAndFactoriesOfMissingFiles() {
    assertEq(vx.TileMapAtlas.create('tiles.png', 'missing.tga', 16, 16), null);
    var atlas = new vx.TileMapAtlas();
    assertEq(atlas.getTileAt({x: 0, y: 0}), {r: 0, g: 0, b: 0}, 'no image before the initialiser');
    assertThrows(function () { atlas.initWithTileFile('tiles.png', 'atlas.tga', 'wide', 16); },
                 'js_vexel_TileMapAtlas_initWithTileFile : Error processing arguments');
    assertEq(atlas.initWithTileFile('tiles.png', 'atlas.tga', 16, 16), true);
    assertEq(atlas.getTileAt({x: 1, y: 1}).r, 1);
    assertThrows(function () { vx.TileMapAtlas.create('tiles.png'); }, 'js_vexel_TileMapAtlas_create : wrong number of arguments');
})();
