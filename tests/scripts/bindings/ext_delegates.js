// Script delegates and data sources of vx.ScrollView and vx.TableView, and script targets of
// vx.Control.

var size = {width: 32, height: 40};

function source(fields) {
    var s = {cells: 0, made: []};
    for (var k in fields) s[k] = fields[k];
    s.tableCellAtIndex = s.tableCellAtIndex || function (table, i) {
        var cell = table.dequeueCell() || vx.TableViewCell.create();
        s.made.push(i);
        return cell;
    };
    return s;
}

(function scrollViewsCallTheirDelegate() {
    var view = __ext.keep(vx.ScrollView.create(size));
    var calls = [];
    var first = {scrollViewDidScroll: function (v) { calls.push(['first', v === view]); }};
    view.setDelegate(first);
    view.setContentOffset({x: 0, y: -5});
    view.setDelegate({scrollViewDidScroll: function (v) { calls.push(['second', v === view]); }});
    view.setContentOffset({x: 0, y: -6});
    view.setDelegate({});
    view.setContentOffset({x: 0, y: -7});
    assertEq(calls, [['first', true], ['second', true]], 'only the latest delegate, and none without the function');
    assertThrows(function () { view.setDelegate(); }, 'wrong number of arguments: 0, was expecting 1');
})();

(function dataSourcesSizeAndFillTables() {
    var cases = [
        // fields of the data source, cells shown (bottom up), content height
        [{tableCellSizeForIndex: function (t, i) { return {width: 32, height: 10 + i}; },
          numberOfCellsInTableView: function () { return 3; }}, [0, 1, 2], 33],
        [{cellSizeForTable: function () { return {width: 32, height: 20}; },
          numberOfCellsInTableView: function () { return '3'; }}, [1, 2], 60],
        [{numberOfCellsInTableView: function () { return 3; }}, [0, 1], 0],
        [{cellSizeForTable: function () { return {width: 32, height: 20}; },
          numberOfCellsInTableView: function () {}}, [], 0],
    ];
    cases.forEach(function (c, n) {
        var s = source(c[0]);
        var table = __ext.keep(vx.TableView.create(s, size));
        assert(table instanceof vx.TableView, 'case ' + n);
        assertEq([s.made, table.getContentSize().height], [c[1], c[2]], 'case ' + n);
        var later = source(c[0]);
        var other = __ext.keep(new vx.TableView());
        other._init(later, size);
        assertEq(later.made, c[1], '_init, case ' + n);
    });
})();

(function tableViewsFailSafely() {
    var plain = source({tableCellAtIndex: function () { return {}; },
                        cellSizeForTable: function () { return {width: 32, height: 20}; },
                        numberOfCellsInTableView: function () { return 1; }});
    var table = __ext.keep(vx.TableView.create(plain, size));
    assertEq(table.cellAtIndex(0), null, 'a plain object is no cell');
    var s = source({numberOfCellsInTableView: function () { return 1; }});
    var zero = __ext.keep(new vx.TableView());
    zero._init(s, {height: 4});
    assertEq(zero.getViewSize(), {width: 0, height: 0}, 'a size without width is the zero size');
    assertThrows(function () { new vx.TableView()._init(s, {height: 4}, vx.Node.create()); },
                 'Error processing arguments');
    assertThrows(function () { new vx.TableView()._init(s, size, {}); }, 'Invalid Native Object');
    assertThrows(function () { vx.TableView.create(s, size, {}); }, 'Invalid Native Object');
    assertThrows(function () { vx.TableView.create(s); }, 'wrong number of arguments');
    assertThrows(function () { table.setDataSource(); }, 'wrong number of arguments');
    assertThrows(function () { vx.TableView.prototype.setDelegate.call({}, {}); }, 'Invalid Native Object');
})();

(function tableDelegatesAreReplaced() {
    var s = source({cellSizeForTable: function () { return {width: 32, height: 20}; },
                    numberOfCellsInTableView: function () { return 2; }});
    var table = __ext.keep(vx.TableView.create(s, size));
    var seen = [];
    table.setDelegate({tableCellWillRecycle: function () { seen.push('first'); }});
    table.setDelegate({tableCellWillRecycle: function (t, cell) { seen.push([t === table, cell instanceof vx.TableViewCell]); }});
    table.reloadData();
    assertEq(seen, [[true, true], [true, true]], 'the second delegate only, with table and cell');
    var more = source({cellSizeForTable: function () { return {width: 32, height: 10}; },
                       numberOfCellsInTableView: function () { return 3; }});
    table.setDataSource(more);
    table.reloadData();
    assertEq(more.made, [0, 1, 2], 'the new data source feeds the table');
})();

(function aDataSourceReloadingFromItsAnswersCostsOneReload() {
    // The count is asked as often as a plain source is asked: the reloads the answers ask for
    // inside a reload are refused (with one line), where each started over from the answers.
    var counts = [];
    [false, true].forEach(function (reloads) {
        var s = source({cellSizeForTable: function () { return {width: 32, height: 10}; }});
        s.asked = 0;
        s.numberOfCellsInTableView = function (t) {
            ++s.asked;
            if (reloads) t.reloadData();
            return 20;
        };
        var table = __ext.keep(vx.TableView.create(s, size));
        s.asked = 0;
        table.reloadData();
        counts.push(s.asked);
        assert(table.cellAtIndex(19) instanceof vx.TableViewCell, 'the top cells are shown');
    });
    assert(counts[0] > 0);
    assertEq(counts[1], counts[0]);
})();

(function controlsCallScriptTargets() {
    var control = __ext.keep(vx.Control.create());
    var target = {};
    var got = [];
    var f = function (c, e) { got.push([this === target, c === control, e]); };
    control.addTargetWithActionForControlEvents(target, f, 3);
    control.addTargetWithActionForControlEvents(target, f, 3);
    control.sendActionsForControlEvents(3);
    assertEq(got, [[true, true, 1], [true, true, 2]], 'one registration; each bit in a call of its own');
    got = [];
    control.addTargetWithActionForControlEvents(target, f, 1);
    control.sendActionsForControlEvents(1);
    assertEq(got.length, 2, 'the same function with another mask is another registration');
    got = [];
    assertEq(control.removeTargetWithActionForControlEvents(target, f, 1), undefined);
    control.sendActionsForControlEvents(3);
    assertEq(got, [[true, true, 1], [true, true, 2]], 'the removed registration only');
    got = [];
    control.removeTargetWithActionForControlEvents({}, function () {}, 3);
    control.sendActionsForControlEvents(3);
    assertEq(got, [], 'an unknown registration removes every script registration of its events');
    control.addTargetWithActionForControlEvents(target, f, 3);
    control.sendActionsForControlEvents(2);
    assertEq(got, [[true, true, 2]], 'a cleared registration can be made again');
    assertThrows(function () { control.addTargetWithActionForControlEvents(target, f); },
                 'wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { control.addTargetWithActionForControlEvents(target, f, {}); },
                 'Error processing control event');
})();

(function hotUpdateObjectsRetainAndRelease() {
    assertEq([typeof vx.AssetsManager.prototype.retain, typeof vx.Manifest.prototype.release], ['function', 'function']);
})();
