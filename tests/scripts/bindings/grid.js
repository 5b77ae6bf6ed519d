// vx.GridBase, vx.Grid3D and vx.TiledGrid3D: creation forms, values and the drawing steps.

var cache = vx.Director.getInstance().getTextureCache();
var size = {width: 10, height: 10};

(function creationForms() {
    var t = cache.addImage('quads.png');
    assert(vx.Grid3D.create(size) instanceof vx.Grid3D);
    assert(vx.Grid3D.create(size, {x: 0, y: 0, width: 0, height: 0}) instanceof vx.Grid3D);
    var textured = vx.Grid3D.create(size, t, true);
    assertEq(textured.isTextureFlipped(), true);
    var rect = {x: 0, y: 0, width: 8, height: 8};
    var tiled = vx.TiledGrid3D.create(size, t, false, rect);
    assert(tiled instanceof vx.TiledGrid3D && tiled instanceof vx.GridBase && !(tiled instanceof vx.Grid3D));
    assertEq(tiled.getGridRect(), rect);
    var step = tiled.getStep();
    assert(Math.abs(step.x - 0.8) < 1e-6 && Math.abs(step.y - 0.8) < 1e-6, 'the rectangle over the grid size');
    assert(vx.GridBase.create(size) instanceof vx.GridBase);
    assert(vx.GridBase.create(size, t, false) instanceof vx.GridBase);
    [[], [size, 1, 2, 3, 4]].forEach(function (args) {
        assertThrows(function () { vx.Grid3D.create.apply(null, args); }, 'js_vexel_Grid3D_create : wrong number of arguments');
    });
    assertThrows(function () { vx.GridBase.create(size, rect); }, 'js_vexel_GridBase_create : wrong number of arguments');
    assertThrows(function () { vx.Grid3D.create(size, null, true); }, 'js_vexel_Grid3D_create : wrong number of arguments',
                 'a grid draws from a texture');
    assertThrows(function () { new vx.GridBase(); },
                 'Constructor for the requested class is not available, please refer to the API reference.');
    var g = new vx.Grid3D();
    assertEq(g.isActive(), false);
    assertThrows(function () { g.initWithSize(size, 5, true); }, 'js_vexel_GridBase_initWithSize : wrong number of arguments');
    assertThrows(function () { g.initWithSize(size, {}, true); }, 'Invalid Native Object');
    assertEq(g.initWithSize(size), true);
    assertEq(g.initWithSize(size, t, false, rect), true);
})();

(function valuesAndFlags() {
    var g = vx.Grid3D.create(size);
    var step = g.getStep();
    g.setGridSize({width: 20, height: 20});
    assertEq(g.getGridSize(), {width: 20, height: 20});
    assertEq(g.getStep(), step, 'the step waits for the next initialisation');
    g.setStep({x: 3, y: 4});
    assertEq(g.getStep(), {x: 3, y: 4});
    g.setReuseGrid(2.9);
    assertEq(g.getReuseGrid(), 2);
    g.setTextureFlipped('');
    assertEq(g.isTextureFlipped(), false);
    g.setActive('yes');
    assertEq(g.isActive(), true);
    g.setActive(undefined);
    assertEq(g.isActive(), false);
    g.setNeedDepthTestForBlit(1);
    assertEq(g.getNeedDepthTestForBlit(), true);
    g.setGridRect({x: 1, y: 2, width: 3, height: 4});
    assertEq(g.getGridRect(), {x: 1, y: 2, width: 3, height: 4});
})();

(function drawingStepsByHand() {
    var g = vx.Grid3D.create(size);
    g.setGridSize({width: 40, height: 40});
    // The mesh keeps the size it was made with until the grid is initialised again.
    g.beforeDraw();
    g.afterDraw(null);
    g.beforeBlit();
    g.blit();
    g.afterBlit();
    g.reuse();
    g.calculateVertexPoints();
    g.set2DProjection();
    var bare = new vx.TiledGrid3D();
    bare.beforeDraw();
    bare.afterDraw(null);
    bare.blit();
    assertThrows(function () { g.afterDraw(3); }, 'js_vexel_GridBase_afterDraw : Error processing arguments');
    assertThrows(function () { g.afterDraw({}); }, 'Invalid Native Object');
    __bind.tick(1);
})();
