// The page turn, the progress actions, the tile effects and the property tween: creators and
// their conversions, the tile methods, what the effects do to a tiled grid, and the conditional
// constructors.

var NOT_AVAILABLE = 'Constructor for the requested class is not available, please refer to the API reference.';
var SIZE = {width: 4, height: 4};

function near(actual, expected, message) {
    if (Math.abs(actual - expected) > 1e-4) fail((message ? message + ': ' : '') + 'got ' + actual + ', expected ' + expected);
}

function runOnGrid(action, time) {
    var grid = __effects.nodeGrid();
    action.startWithTarget(grid);
    action.update(time);
    return grid;
}

// Whether the bottom-left corner of any tile moved off its rest place along the axis.
function tilesMoved(grid, axis, size) {
    size = size || SIZE;
    for (var i = 0; i < size.width; ++i) {
        for (var j = 0; j < size.height; ++j) {
            var t = __effects.tile(grid, i, j);
            if (Math.abs(t[0][axis] - t[1][axis]) > 1e-4) return true;
        }
    }
    return false;
}

(function creatorsAndConversions() {
    var shaky = vx.ShakyTiles3D.create(1, {width: 16, height: 12}, 5, true);
    assert(shaky instanceof vx.ShakyTiles3D && shaky instanceof vx.TiledGrid3DAction);
    assertEq(shaky.getDuration(), 1);
    var grid = runOnGrid(shaky, 0.5);
    assertEq(__effects.gridInfo(grid), {kind: 'tiled', active: true, reuse: 0, width: 16, height: 12});
    assert(tilesMoved(grid, 'z', {width: 16, height: 12}), 'shaken in z too');
    grid = runOnGrid(vx.ShakyTiles3D.create(1, SIZE, 5.7, 0), 0.5);
    assert(tilesMoved(grid, 'x') && !tilesMoved(grid, 'z'), 'no z without the flag');
    grid = runOnGrid(vx.ShakyTiles3D.create(1, SIZE, 0, true), 0.5);
    assert(!tilesMoved(grid, 'x'), 'a range of 0 shakes nothing');

    assert(vx.TurnOffTiles.create(1, SIZE) instanceof vx.TurnOffTiles, 'without a seed');
    assert(vx.TurnOffTiles.create(1, SIZE, 7) instanceof vx.TurnOffTiles, 'with a seed');
    var waves = vx.WavesTiles3D.create(2, SIZE, 4, 30);
    assertEq([waves.getAmplitude(), waves.getAmplitudeRate()], [30, 1]);
    waves.setAmplitude(10);
    waves.setAmplitudeRate(2);
    assertEq([waves.getAmplitude(), waves.getAmplitudeRate()], [10, 2]);
    var jump = vx.JumpTiles3D.create(1, SIZE, 2, 15);
    assertEq([jump.getAmplitude(), jump.getAmplitudeRate()], [15, 1]);
    var again = new vx.JumpTiles3D();
    assertEq(again.initWithDuration(3, SIZE, 1, 4), true);
    assertEq([again.getDuration(), again.getAmplitude(), again.getAmplitudeRate()], [3, 4, 1]);

    var rows = runOnGrid(vx.SplitRows.create(1, 5), 0.5);
    assertEq([__effects.gridInfo(rows).width, __effects.gridInfo(rows).height], [1, 5]);
    assert(tilesMoved(rows, 'x', {width: 1, height: 5}) && !tilesMoved(rows, 'y', {width: 1, height: 5}));
    var cols = runOnGrid(vx.SplitCols.create(1, 5), 0.5);
    assertEq([__effects.gridInfo(cols).width, __effects.gridInfo(cols).height], [5, 1]);
    assert(tilesMoved(cols, 'y', {width: 5, height: 1}));
    var none = vx.SplitRows.create(1, -2);
    var noRows = runOnGrid(none, 0.5);
    var info = __effects.gridInfo(noRows);
    assert(info === null || info.height === 0, 'a negative count clamps to 0 rows: ' + JSON.stringify(info));

    grid = runOnGrid(vx.WavesTiles3D.create(1, SIZE, 2, 20), 0.3);
    assert(tilesMoved(grid, 'z') && !tilesMoved(grid, 'x'), 'tile waves in z');
    grid = runOnGrid(vx.JumpTiles3D.create(1, SIZE, 2, 20), 0.3);
    assert(tilesMoved(grid, 'z'), 'tile jumps in z');

    // Shattered once: a second step leaves the tiles where the first threw them.
    var shattered = vx.ShatteredTiles3D.create(1, SIZE, 6, false);
    grid = runOnGrid(shattered, 0.2);
    var first = __effects.tile(grid, 1, 1)[0];
    shattered.update(0.6);
    assertEq(__effects.tile(grid, 1, 1)[0], first);
    assert(tilesMoved(grid, 'x'));

    // Constructed effects run on nothing until initialised.
    [new vx.ShakyTiles3D(), new vx.ShatteredTiles3D(), new vx.ShuffleTiles(), new vx.FadeOutTRTiles(),
     new vx.TurnOffTiles(), new vx.WavesTiles3D(), new vx.JumpTiles3D(), new vx.SplitRows(), new vx.SplitCols(),
     new vx.ProgressTo(), new vx.ProgressFromTo()].forEach(function (a) {
        runOnGrid(a, 0.5);
        a.stop();
    });

    __bind.log(true);
    var counts = [
        [function () { vx.ShakyTiles3D.create(1, SIZE, 5); }, 'js_vexel_ShakyTiles3D_create : wrong number of arguments'],
        [function () { vx.TurnOffTiles.create(1, SIZE, 'x'); }, 'js_vexel_TurnOffTiles_create : wrong number of arguments'],
        [function () { vx.TurnOffTiles.create(1); }, 'js_vexel_TurnOffTiles_create : wrong number of arguments'],
        [function () { vx.PageTurn3D.create(1); }, 'js_vexel_PageTurn3D_create : wrong number of arguments'],
        [function () { vx.ProgressFromTo.create(1, 2); }, 'js_vexel_ProgressFromTo_create : wrong number of arguments'],
        [function () { vx.SplitCols.create(1); }, 'js_vexel_SplitCols_create : wrong number of arguments'],
        [function () { vx.ActionTween.create(1, 'k', 0); }, 'js_vexel_ActionTween_create : wrong number of arguments'],
    ];
    counts.forEach(function (c) { assertThrows(c[0], c[1]); });
    assertEq(__bind.log(), '', 'count errors write no log line');
    var fails = [
        [function () { vx.ShakyTiles3D.create(NaN, SIZE, 5, true); }, 'js_vexel_ShakyTiles3D_create : Error processing arguments'],
        [function () { waves.setAmplitude('x'); }, 'js_vexel_WavesTiles3D_setAmplitude : Error processing arguments'],
        [function () { new vx.TurnOffTiles().initWithDuration(1, SIZE); },
         'js_vexel_TurnOffTiles_initWithDuration : wrong number of arguments: 2, was expecting 3'],
    ];
    fails.forEach(function (c) { assertThrows(c[0], c[1]); });
})();

(function shuffleTiles() {
    var shuffle = vx.ShuffleTiles.create(1, {width: 4, height: 3}, 25);
    assertEq(shuffle.getDelta({width: 1, height: 2}), {width: 0, height: 0}, 'nothing to read before it starts');
    var grid = runOnGrid(shuffle, 0);
    var seen = {};
    for (var i = 0; i < 4; ++i) {
        for (var j = 0; j < 3; ++j) {
            var d = shuffle.getDelta({width: i, height: j});
            var x = i + d.width, y = j + d.height;
            assert(x === Math.floor(x) && x >= 0 && x < 4 && y >= 0 && y < 3, 'inside the grid: ' + JSON.stringify(d));
            seen[x + ',' + y] = true;
        }
    }
    assertEq(Object.keys(seen).length, 12, 'the tiles go to a permutation of the cells');
    [{width: -1, height: 0}, {width: 4, height: 0}, {width: 0, height: 3}, {width: 1e9, height: 1e9}].forEach(function (p) {
        assertEq(shuffle.getDelta(p), {width: 0, height: 0}, 'off the grid: ' + JSON.stringify(p));
    });
    // The same seed gives the same order.
    var twin = vx.ShuffleTiles.create(1, {width: 4, height: 3}, 25);
    runOnGrid(twin, 0);
    assertEq(twin.getDelta({width: 2, height: 1}), shuffle.getDelta({width: 2, height: 1}));
    shuffle.update(1);
    assert(tilesMoved(grid, 'x', {width: 4, height: 3}) || tilesMoved(grid, 'y', {width: 4, height: 3}));

    var fails = [
        [function () { shuffle.placeTile({x: 0, y: 0}, null); }, 'js_vexel_ShuffleTiles_placeTile : Error processing arguments'],
        [function () { shuffle.shuffle(null, 3); }, 'js_vexel_ShuffleTiles_shuffle : Error processing arguments'],
        [function () { vx.TurnOffTiles.create(1, SIZE).shuffle([1, 2], 2); }, 'js_vexel_TurnOffTiles_shuffle : Error processing arguments'],
        [function () { shuffle.placeTile(); }, 'js_vexel_ShuffleTiles_placeTile : wrong number of arguments: 0, was expecting 2'],
        [function () { shuffle.shuffle(1); }, 'js_vexel_ShuffleTiles_shuffle : wrong number of arguments: 1, was expecting 2'],
    ];
    fails.forEach(function (c) { assertThrows(c[0], c[1]); });
})();

(function fadeOutTiles() {
    var tr = vx.FadeOutTRTiles.create(1, SIZE);
    assertEq(tr.testFunc({width: 0, height: 0}, 0.5), 0);
    assertEq(tr.testFunc({width: 2, height: 2}, 0), 1, 'a zero divisor gives 1');
    // [class, factor of tile (3, 1) at time 0.5 on a 4 x 4 grid]
    var cases = [[vx.FadeOutTRTiles, 1], [vx.FadeOutBLTiles, 1], [vx.FadeOutUpTiles, 0.015625], [vx.FadeOutDownTiles, 64]];
    cases.forEach(function (c) {
        var a = c[0].create(1, SIZE);
        assert(a instanceof vx.FadeOutTRTiles);
        near(a.testFunc({width: 3, height: 1}, 0.5), c[1], c[0].name);
    });
    assert(vx.FadeOutDownTiles.create(1, SIZE) instanceof vx.FadeOutUpTiles);
    assertEq(vx.FadeOutUpTiles.prototype.testFunc, vx.FadeOutTRTiles.prototype.testFunc, 'inherited script methods');

    var grid = runOnGrid(tr, 0);
    var rest = __effects.tile(grid, 1, 1);
    tr.turnOffTile({x: 1, y: 1});
    assertEq(__effects.tile(grid, 1, 1)[0], {x: 0, y: 0, z: 0}, 'an all-zero quad');
    tr.turnOnTile({x: 1, y: 1});
    assertEq(__effects.tile(grid, 1, 1), rest, 'back to its rest quad');
    tr.transformTile({x: 1, y: 1}, 0.5);
    var shrunk = __effects.tile(grid, 1, 1);
    assert(shrunk[0].x > rest[1].x && shrunk[0].y > rest[1].y, 'both ways toward the centre');
    var up = vx.FadeOutUpTiles.create(1, SIZE);
    var upGrid = runOnGrid(up, 0);
    up.transformTile({x: 1, y: 1}, 0.5);
    var squeezed = __effects.tile(upGrid, 1, 1);
    assert(squeezed[0].x === squeezed[1].x && squeezed[0].y > squeezed[1].y, 'vertically only');
    // Positions off the grid touch nothing.
    [{x: -1, y: 0}, {x: 4, y: 4}, {x: 1e9, y: -1e9}].forEach(function (p) {
        tr.turnOffTile(p);
        tr.turnOnTile(p);
        tr.transformTile(p, 0.5);
    });
    tr.update(0.9);
    assert(tilesMoved(grid, 'x'), 'the fade shrinks tiles');

    var off = vx.TurnOffTiles.create(1, SIZE, 3);
    var offGrid = runOnGrid(off, 0.5);
    var hidden = 0;
    for (var i = 0; i < 4; ++i) {
        for (var j = 0; j < 4; ++j) {
            var t = __effects.tile(offGrid, i, j);
            if (t[0].x === 0 && t[2].x === 0) ++hidden;
        }
    }
    assertEq(hidden, 8, 'half the tiles off at half time');
    off.turnOnTile({x: 0, y: 0});
    off.turnOffTile({x: 5, y: 5});
    assertThrows(function () { tr.testFunc({width: 1, height: 1}, NaN); }, 'js_vexel_FadeOutTRTiles_testFunc : Error processing arguments');
})();

(function progressActions() {
    var timer = __effects.progressTimer();
    var fill = vx.ProgressFromTo.create(2, 0, 100);
    assert(fill instanceof vx.ProgressFromTo && fill instanceof vx.ActionInterval);
    fill.startWithTarget(timer);
    fill.update(0.5);
    near(__effects.percentage(timer), 50);
    fill.update(1);
    near(__effects.percentage(timer), 100);
    __effects.percentage(timer, 20);
    var to = vx.ProgressTo.create(2, 50);
    to.startWithTarget(timer);
    to.update(0.5);
    near(__effects.percentage(timer), 35, 'from where the timer stands');
    var own = new vx.ProgressTo();
    assertEq(own.initWithDuration(1, 10), true);
    own.startWithTarget(timer);
    own.update(1);
    near(__effects.percentage(timer), 10);
    assertEq(new vx.ProgressFromTo().initWithDuration(1, 5, 6), true);
    // A target that is no progress timer is left alone.
    var plain = vx.ProgressTo.create(1, 50);
    plain.startWithTarget(vx.Node.create());
    plain.update(0.5);

    var scene = vx.Scene.create();
    var shown = __effects.progressTimer();
    scene.addChild(shown);
    shown.runAction(vx.ProgressFromTo.create(0.5, 0, 100));
    __bind.runScene(scene);
    __bind.tick(15);
    var midway = __effects.percentage(shown);
    assert(midway > 10 && midway < 90, 'filling: ' + midway);
    __bind.tick(30);
    near(__effects.percentage(shown), 100);
})();

(function pageTurnAndTweenConstructors() {
    [vx.PageTurn3D, vx.ActionTween].forEach(function (C) {
        __bind.log(true);
        assertThrows(function () { new C(); }, NOT_AVAILABLE);
        assertEq(__bind.log(), '');
    });
    this.initializing = true;
    try {
        var page = new vx.PageTurn3D();
        var tween = new vx.ActionTween();
    } finally {
        this.initializing = false;
    }
    assert(page instanceof vx.PageTurn3D && page instanceof vx.Grid3DAction && tween instanceof vx.ActionTween);
    assertThrows(function () { tween.initWithDuration(1, 'k', 0, 1); }, 'js_vexel_ActionTween_initWithDuration : Invalid Native Object');
    assertThrows(function () { page.getGridRect(); }, 'Invalid Native Object');
    assertEq(typeof vx.ActionTween.extend, 'function');

    var turn = vx.PageTurn3D.create(1, {width: 8, height: 8});
    assert(turn instanceof vx.PageTurn3D);
    var grid = runOnGrid(turn, 0.5);
    assertEq(__effects.gridInfo(grid).kind, '3d');
    var moved = false;
    for (var i = 0; i <= 8; ++i) {
        var v = __effects.vertex(grid, i, 0);
        if (Math.abs(v[0].z - v[1].z) > 1e-4) moved = true;
    }
    assert(moved, 'the page curls in z');
})();

(function tween() {
    var target = __effects.tweenTarget();
    var t = vx.ActionTween.create(0.5, 'zoomScale', 1, 2);
    assertEq(t.getDuration(), 0.5);
    t.startWithTarget(target);
    t.update(0.5);
    assertEq(__effects.tweened(target), {value: 1.5, key: 'zoomScale', calls: 1});
    t.update(1);
    assertEq(__effects.tweened(target).value, 2);
    var r = t.reverse();
    assert(r instanceof vx.ActionTween);
    r.startWithTarget(target);
    r.update(1);
    assertEq(__effects.tweened(target).value, 1, 'the reverse goes back');
    // A node that is no tween delegate is left alone.
    var plain = vx.ActionTween.create(1, 'k', 0, 1);
    plain.startWithTarget(vx.Node.create());
    plain.update(0.5);

    var scene = vx.Scene.create();
    var shown = __effects.tweenTarget();
    scene.addChild(shown);
    shown.runAction(vx.ActionTween.create(0.5, 'zoomScale', 1, 2));
    __bind.runScene(scene);
    __bind.tick(45);
    assertEq(__effects.tweened(shown).value, 2, 'zoomed from 1 to 2 in half a second');
})();
