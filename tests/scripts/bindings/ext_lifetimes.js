// What a script may replace or free while a vx scroll view, table view or control still uses it.

var size = {width: 32, height: 40};

function cells(count, calls) {
    return {
        cellSizeForTable: function () { return {width: 32, height: 20}; },
        numberOfCellsInTableView: function () { return count; },
        tableCellAtIndex: function (t) {
            calls.push('cell');
            return t.dequeueCell() || vx.TableViewCell.create();
        }
    };
}

(function anotherUserObjectLeavesDelegatesSourcesAndTargetsInPlace() {
    var calls = [];
    var view = __ext.keep(vx.ScrollView.create(size));
    view.setDelegate({scrollViewDidScroll: function () { calls.push('scroll'); }});
    var table = __ext.keep(vx.TableView.create(cells(1, calls), size));
    table.setDelegate({tableCellWillRecycle: function () { calls.push('recycle'); }});
    var control = __ext.keep(vx.Control.create());
    control.addTargetWithActionForControlEvents({}, function () { calls.push('action'); }, 1);
    [view, table, control].forEach(function (node) {
        node.setUserObject(vx.Node.create());
        node.setUserObject(null);
    });
    __bind.drain();
    __bind.gc();
    calls.length = 0;
    view.setContentOffset({x: 0, y: -5});
    table.reloadData();
    control.sendActionsForControlEvents(1);
    assertEq(calls, ['scroll', 'recycle', 'cell', 'action'], 'each view still calls what the script gave it');
})();

(function aTouchListenerTheDispatcherDropsIsForgotten() {
    var view = __ext.keep(vx.ScrollView.create(size));
    assertEq(view.isTouchEnabled(), true);
    vx.Director.getInstance().getEventDispatcher().removeListeners(view);
    __bind.drain();
    assertEq(view.isTouchEnabled(), false, 'the view knows its listener is gone');
    view.setTouchEnabled(false);
    view.setTouchEnabled(true);
    assertEq(view.isTouchEnabled(), true, 'and makes a new one');
})();

(function aPickerWhoseTargetGoesLosesItsParts() {
    vx.ControlColourPicker.create();
    var target = vx.Node.create();
    var disc = __ext.keep(vx.ControlSaturationBrightnessPicker.create(target, {x: 0, y: 0}));
    assert(disc.getSlider().getParent() === target, 'the parts live in the target');
    __bind.drain();
    assertEq([disc.getBackground(), disc.getOverlay(), disc.getShadow(), disc.getSlider()], [null, null, null, null],
             'the parts went with the target');
    disc.setEnabled(false);
})();
