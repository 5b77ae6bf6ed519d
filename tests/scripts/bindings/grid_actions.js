// The grid actions on node grids: the vertex effects' creators, initialisers and parameter
// accessors, what they do to the grid's vertices, the grid getters, and StopGrid and ReuseGrid.

var SIZE = {width: 4, height: 4};

// A node grid with the effect started on it and run to the time.
function runOnGrid(action, time) {
    var grid = __effects.nodeGrid();
    action.startWithTarget(grid);
    action.update(time);
    return grid;
}

// Whether any vertex of the grid moved off its rest position along the axis.
function moved(grid, axis, size) {
    size = size || SIZE;
    for (var i = 0; i <= size.width; ++i) {
        for (var j = 0; j <= size.height; ++j) {
            var v = __effects.vertex(grid, i, j);
            if (Math.abs(v[0][axis] - v[1][axis]) > 1e-4) return true;
        }
    }
    return false;
}

(function creatorsAndAccessors() {
    var waves = vx.Waves3D.create(2, {width: 15, height: 10}, 5, 40);
    assert(waves instanceof vx.Waves3D && waves instanceof vx.Grid3DAction && waves instanceof vx.GridAction);
    assertEq([waves.getDuration(), waves.getAmplitude(), waves.getAmplitudeRate()], [2, 40, 1]);
    var grid = runOnGrid(waves, 0.25);
    assertEq(__effects.gridInfo(grid), {kind: '3d', active: true, reuse: 0, width: 15, height: 10});
    waves.setAmplitude(10);
    waves.setAmplitudeRate(0.5);
    assertEq([waves.getAmplitude(), waves.getAmplitudeRate()], [10, 0.5]);
    assertThrows(function () { waves.setAmplitude(NaN); }, 'js_vexel_Waves3D_setAmplitude : Error processing arguments');
    assertEq(waves.getAmplitude(), 10, 'a failed setter keeps the amplitude');

    var lens = vx.Lens3D.create(1, SIZE, {x: 100, y: 100}, 50);
    assertEq([lens.getLensEffect(), lens.getPosition()], [0.699999988079071, {x: 100, y: 100}]);
    lens.setLensEffect(0.5);
    lens.setPosition({x: 10, y: 20});
    assertEq([lens.getLensEffect(), lens.getPosition()], [0.5, {x: 10, y: 20}]);
    assertEq(lens.setConcave(1), undefined);
    assert(lens.getPosition() !== lens.getPosition(), 'a new object on every call');

    var ripple = vx.Ripple3D.create(1, SIZE, {x: 32, y: 32}, 40, 3, 7);
    assertEq([ripple.getAmplitude(), ripple.getAmplitudeRate(), ripple.getPosition()], [7, 1, {x: 32, y: 32}]);
    ripple.setPosition({x: 1, y: 2});
    assertEq(ripple.getPosition(), {x: 1, y: 2});

    [vx.Liquid.create(1, SIZE, 2, 9), vx.Waves.create(1, SIZE, 2, 9, true, true)].forEach(function (a) {
        assertEq([a.getAmplitude(), a.getAmplitudeRate()], [9, 1]);
    });
    var twirl = new vx.Twirl();
    assertEq(twirl.getPosition(), {x: 0, y: 0});
    assertEq(twirl.initWithDuration(1, SIZE, {x: 0, y: 0}, 2, 3), true);
    assertEq([twirl.getAmplitude(), twirl.getAmplitudeRate()], [3, 1]);
    twirl.setAmplitudeRate(4);
    assertEq(twirl.initWithDuration(2, SIZE, {x: 5, y: 6}, 1, 8), true);
    assertEq([twirl.getDuration(), twirl.getAmplitude(), twirl.getAmplitudeRate(), twirl.getPosition()],
             [2, 8, 1, {x: 5, y: 6}], 'initialising again resets the rate');

    // Constructed effects have defined parameters and run on nothing until initialised.
    [new vx.Waves3D(), new vx.Lens3D(), new vx.Ripple3D(), new vx.Shaky3D(), new vx.Liquid(), new vx.Waves(),
     new vx.Twirl(), new vx.FlipX3D()].forEach(function (a) {
        assertEq(a.getDuration(), 0);
        runOnGrid(a, 0.5);
        if (a.getAmplitude) assertEq([a.getAmplitude(), a.getAmplitudeRate()], [0, 0]);
    });
})();

(function effectsMoveTheVertices() {
    var grid = runOnGrid(vx.Waves3D.create(1, SIZE, 2, 30), 0.3);
    assert(moved(grid, 'z') && !moved(grid, 'x'), 'Waves3D moves z only');
    grid = runOnGrid(vx.Waves.create(1, SIZE, 2, 20, true, false), 0.3);
    assert(moved(grid, 'y') && !moved(grid, 'x'), 'horizontal waves move y');
    grid = runOnGrid(vx.Waves.create(1, SIZE, 2, 20, false, true), 0.3);
    assert(moved(grid, 'x') && !moved(grid, 'y'), 'vertical waves move x');
    grid = runOnGrid(vx.Waves.create(1, SIZE, 2, 20, false, false), 0.3);
    assert(!moved(grid, 'x') && !moved(grid, 'y'), 'neither flag moves nothing');
    grid = runOnGrid(vx.Shaky3D.create(1, SIZE, 4.9, undefined), 0.3);
    assert((moved(grid, 'x') || moved(grid, 'y')) && !moved(grid, 'z'), 'shaky without z');
    grid = runOnGrid(vx.Shaky3D.create(1, SIZE, 0, true), 0.3);
    assert(!moved(grid, 'x') && !moved(grid, 'z'), 'a range of 0 shakes nothing');
    grid = runOnGrid(vx.Shaky3D.create(1, SIZE, -3, true), 0.3);
    assert(!moved(grid, 'x'), 'a negative range shakes nothing');
    grid = runOnGrid(vx.Liquid.create(1, SIZE, 2, 10), 0.3);
    assert(moved(grid, 'x'), 'liquid');
    grid = runOnGrid(vx.Ripple3D.create(1, SIZE, {x: 32, y: 32}, 100, 3, 10), 0.3);
    assert(moved(grid, 'z'), 'ripple');
    grid = runOnGrid(vx.Lens3D.create(1, SIZE, {x: 32, y: 32}, 50), 0.3);
    assert(moved(grid, 'z'), 'lens');
    grid = runOnGrid(vx.Twirl.create(1, SIZE, {x: 32, y: 32}, 1, 2), 0.3);
    assert(moved(grid, 'x'), 'twirl');

    // An effect on a node that is no node grid changes nothing and does not fail.
    var plain = vx.Node.create();
    var w = vx.Waves3D.create(1, SIZE, 2, 30);
    w.startWithTarget(plain);
    w.update(0.5);
    assertEq(w.getGrid(), null);
})();

(function flips() {
    var flip = vx.FlipX3D.create(1);
    var grid = runOnGrid(flip, 0.25);
    assertEq([__effects.gridInfo(grid).width, __effects.gridInfo(grid).height], [1, 1]);
    assert(moved(grid, 'z', {width: 1, height: 1}), 'the flip turns the cell');
    assertEq(flip.initWithSize({width: 2, height: 1}, 1), false);
    assertEq(flip.getDuration(), 1, 'a refused size keeps the duration');
    assertEq(flip.initWithSize({width: 1, height: 1}, 3), true);
    assertEq(flip.getDuration(), 3);
    var flipY = vx.FlipY3D.create(1);
    assert(flipY instanceof vx.FlipX3D);
    assertEq(vx.FlipY3D.prototype.initWithSize, vx.FlipX3D.prototype.initWithSize);
    assertEq(flipY.initWithSize({width: 2, height: 2}, 1), false);
    assertEq(new vx.FlipY3D().initWithDuration(2), true);
})();

(function gridGetters() {
    var waves = vx.Waves3D.create(1, SIZE, 2, 30);
    assertEq(waves.getGrid(), null, 'no node grid before it starts');
    assertEq(waves.getGridRect(), {x: 0, y: 0, width: 0, height: 0});
    runOnGrid(waves, 0.1);
    assertEq(waves.getGridRect(), {x: 0, y: 0, width: 64, height: 64});
    var a = waves.getGrid();
    var b = waves.getGrid();
    if (vx.Grid3D) {
        assert(a instanceof vx.Grid3D && b instanceof vx.Grid3D && a !== b, 'two new grids');
    } else {
        assertEq([a, b], [null, null], 'grids without a script class');
    }
})();

(function stopAndReuse() {
    var grid = runOnGrid(vx.Waves3D.create(1, SIZE, 2, 30), 0.5);
    var reuse = vx.ReuseGrid.create(2);
    reuse.startWithTarget(grid);
    assertEq(__effects.gridInfo(grid).reuse, 2);
    var again = new vx.ReuseGrid();
    assertEq(again.initWithTimes(1), true);
    again.startWithTarget(grid);
    assertEq(__effects.gridInfo(grid).reuse, 3, 'the counts add up');
    vx.StopGrid.create().startWithTarget(grid);
    assertEq(__effects.gridInfo(grid).active, false);
    // Both do nothing on a node that is no node grid, and StopGrid on a node grid without a grid.
    vx.StopGrid.create().startWithTarget(vx.Node.create());
    vx.ReuseGrid.create(1).startWithTarget(vx.Node.create());
    vx.StopGrid.create().startWithTarget(__effects.nodeGrid());
    new vx.ReuseGrid().startWithTarget(__effects.nodeGrid());
})();

(function failures() {
    var size = {width: 15, height: 10};
    __bind.log(true);
    assertThrows(function () { vx.Waves3D.create(2, size, 5); }, 'js_vexel_Waves3D_create : wrong number of arguments');
    assertThrows(function () { vx.StopGrid.create(0); }, 'js_vexel_StopGrid_create : wrong number of arguments');
    assertThrows(function () { vx.Ripple3D.create(1, size, {x: 0, y: 0}, 1, 2); }, 'js_vexel_Ripple3D_create : wrong number of arguments');
    assertEq(__bind.log(), '', 'count errors write no log line');
    var fails = [
        [function () { vx.Waves3D.create(NaN, size, 5, 40); }, 'js_vexel_Waves3D_create : Error processing arguments'],
        [function () { vx.Waves3D.create(1, 5, 5, 40); }, 'js_vexel_Waves3D_create : Error processing arguments'],
        [function () { vx.Twirl.create(1, size, {x: 0}, 1, 2); }, 'js_vexel_Twirl_create : Error processing arguments'],
        [function () { vx.ReuseGrid.create('x'); }, 'js_vexel_ReuseGrid_create : Error processing arguments'],
        [function () { new vx.Waves3D().getAmplitude(1); }, 'js_vexel_Waves3D_getAmplitude : wrong number of arguments: 1, was expecting 0'],
        [function () { new vx.Lens3D().initWithDuration(1, size, {x: 0, y: 0}); },
         'js_vexel_Lens3D_initWithDuration : wrong number of arguments: 3, was expecting 4'],
        [function () { vx.Waves3D.prototype.getAmplitude.call(vx.Lens3D.create(1, size, {x: 0, y: 0}, 1)); },
         'js_vexel_Waves3D_getAmplitude : Invalid Native Object'],
    ];
    fails.forEach(function (c, i) { assertThrows(c[0], c[1], 'failure ' + i); });
})();

(function anEffectRunsOnANodeGridOfARunningScene() {
    var scene = vx.Scene.create();
    var grid = __effects.nodeGrid();
    grid.addChild(vx.Node.create());
    scene.addChild(grid);
    grid.runAction(vx.Waves3D.create(0.5, SIZE, 2, 20));
    __bind.runScene(scene);
    __bind.tick(10);
    assertEq(__effects.gridInfo(grid).kind, '3d');
    assertEq(grid.getNumberOfRunningActions(), 1);
    __bind.tick(40);
    assertEq(grid.getNumberOfRunningActions(), 0, 'done after its duration');
})();

(function effectsDrawThroughTheNodeGrid() {
    var RED = [255, 0, 0, 255], BLUE = [0, 0, 255, 255], YELLOW = [255, 255, 0, 255], WHITE = [255, 255, 255, 255];
    var BLACK = [0, 0, 0, 255];
    // Bottom-left, bottom-right, top-left and top-right quadrant of the window.
    function quadrants() {
        return [__effects.pixel(16, 16), __effects.pixel(48, 16), __effects.pixel(16, 48), __effects.pixel(48, 48)];
    }
    var scene = vx.Scene.create();
    var grid = __effects.nodeGrid();
    grid.addChild(__effects.quadrants());
    scene.addChild(grid);
    __bind.runScene(scene);
    assertEq(quadrants(), [RED, BLUE, YELLOW, WHITE], 'the picture as it is');
    grid.runAction(vx.FlipX3D.create(0.1));
    __bind.tick(12);
    assertEq(quadrants(), [BLUE, RED, WHITE, YELLOW], 'turned over about its vertical middle');
    grid.runAction(vx.StopGrid.create());
    __bind.tick(2);
    assertEq(quadrants(), [RED, BLUE, YELLOW, WHITE], 'StopGrid shows the picture again');
    grid.runAction(vx.TurnOffTiles.create(0.1, {width: 2, height: 2}, 5));
    __bind.tick(12);
    assertEq(quadrants(), [BLACK, BLACK, BLACK, BLACK], 'every tile switched off');
})();
