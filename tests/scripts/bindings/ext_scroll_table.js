// vx.ScrollView, vx.TableViewCell and vx.TableView. The view is 64 x 64; pixels in GL coordinates.

var size = {width: 32, height: 32};

(function creationAndItsForms() {
    var plain = vx.ScrollView.create();
    assertEq(plain.getViewSize(), {width: 200, height: 200}, 'the default view');
    var sized = vx.ScrollView.create(size);
    assert(sized instanceof vx.ScrollView && sized instanceof vx.Layer);
    assertEq([sized.getViewSize(), sized.isBounceable(), sized.isClippingToBounds(), sized.getDirection()],
             [size, true, true, 2]);
    var Holder = vx.Layer.extend({});
    var holder = new Holder();
    var held = vx.ScrollView.create(size, holder);
    assert(held.getContainer() === holder, 'the container\'s own script object');
    assertThrows(function () { vx.ScrollView.create(size, 5); }, 'js_vexel_extension_ScrollView_create : wrong number of arguments');
    assertThrows(function () { vx.ScrollView.create(5); }, 'js_vexel_extension_ScrollView_create : wrong number of arguments');
    assertThrows(function () { vx.ScrollView.create(size, {}); }, 'Invalid Native Object');
    var bare = new vx.ScrollView();
    assertEq(bare.getContainer(), null, 'the constructor alone makes no container');
    assertEq(bare.initWithViewSize({width: NaN, height: 10}), true, 'a NaN width is taken');
    assert(bare.getContainer() instanceof vx.Layer);
    assertThrows(function () { bare.initWithViewSize(size, 5); },
                 'js_vexel_extension_ScrollView_initWithViewSize : Error processing arguments');
    assertThrows(function () { bare.initWithViewSize(); },
                 'js_vexel_extension_ScrollView_initWithViewSize : wrong number of arguments: 0, was expecting 1');
})();

(function offsetsAndZoom() {
    var view = vx.ScrollView.create(size);
    var scene = new vx.Scene();
    scene.addChild(view);
    __bind.runScene(scene);
    view.setContentSize({width: 100, height: 100});
    view.setContentOffset({x: -10, y: -20});
    assertEq(view.getContentOffset(), {x: -10, y: -20}, 'at once');
    view.setContentOffset({x: -30, y: -30}, true);
    assertEq(view.getContentOffset(), {x: -10, y: -20}, 'animated: not yet');
    __bind.tick(30);
    assertEq(view.getContentOffset(), {x: -30, y: -30}, 'animated: arrived');
    assertThrows(function () { view.setContentOffset(); },
                 'js_vexel_extension_ScrollView_setContentOffset : wrong number of arguments: 0, was expecting 1');
    assertEq([view.minContainerOffset(), view.maxContainerOffset()], [{x: -68, y: -68}, {x: 0, y: 0}]);
    view.setMaxScale(3);
    view.setZoomScale(2);
    assertEq(view.getZoomScale(), 2);
    view.setZoomScale(5, false);
    assertEq(view.getZoomScale(), 3, 'held to the largest scale');
    assertThrows(function () { view.setZoomScale(NaN); }, 'js_vexel_extension_ScrollView_setZoomScale : wrong number of arguments');
    assertThrows(function () { view.setZoomScale(); }, 'js_vexel_extension_ScrollView_setZoomScale : wrong number of arguments');
    view.setDirection(1);
    view.setBounceable(false);
    view.setTouchEnabled(false);
    assertEq([view.getDirection(), view.isBounceable(), view.isTouchEnabled(), view.isDragging(), view.isTouchMoved()],
             [1, false, false, false, false]);
})();

(function pauseTakesASender() {
    var view = vx.ScrollView.create(size);
    var child = vx.Node.create();
    view.addChild(child);
    assert(child.getParent() === view.getContainer(), 'children go into the container');
    assert(vx.ScrollView.prototype.pause !== vx.Node.prototype.pause, 'the node\'s pause is shadowed');
    assertThrows(function () { view.pause(); },
                 'js_vexel_extension_ScrollView_pause : wrong number of arguments: 0, was expecting 1');
    var scene = new vx.Scene();
    scene.addChild(view);
    __bind.runScene(scene);
    child.runAction(vx.MoveBy.create(1, {x: 60, y: 0}));
    view.pause(null);
    __bind.tick(10);
    assertEq(child.getPositionX(), 0, 'paused with the container');
    view.resume(null);
    __bind.tick(10);
    assert(child.getPositionX() > 0, 'moving again');
})();

(function containersThatWouldLoopAreRefused() {
    var outer = __ext.keep(vx.ScrollView.create(size));
    var inner = __ext.keep(vx.ScrollView.create(size));
    outer.addChild(inner);
    var container = outer.getContainer();
    outer.setContainer(outer);
    inner.setContainer(outer);
    assert(outer.getContainer() === container && inner.getContainer() !== outer,
           'neither the view itself nor a view that holds it');
    container.removeFromParent();
    __bind.drain();
    assertEq([outer.getContainer(), outer.getContentOffset()], [null, {x: 0, y: 0}],
             'a container taken out of the children is given up with them');
    var child = vx.Node.create();
    outer.addChild(child);
    assert(child.getParent() === outer, 'without a container the view holds its children itself');
    inner.setContainer(outer);
    assert(inner.getContainer() === outer && outer.getParent() === inner);
    outer.setContainer(inner);
    assertEq(outer.getContainer(), null, 'nor a view that would lead back to itself');
    assertEq(outer.isNodeVisible(null), false);
})();

(function theViewClipsWhatItShows() {
    var scene = new vx.Scene();
    var view = vx.ScrollView.create(size);
    var red = vx.Sprite.create('red.png');
    red.setAnchorPoint(0, 0);
    red.setScale(8);
    view.addChild(red);
    view.setContentSize({width: 64, height: 64});
    scene.addChild(view);
    __bind.runScene(scene);
    assertEq(__bind.pixel(16, 16), [255, 0, 0, 255], 'inside the view');
    assertEq(__bind.pixel(48, 48), [0, 0, 0, 255], 'clipped outside it');
    assertEq(view.isNodeVisible(red), true);
    view.setClippingToBounds(false);
    __bind.tick();
    assertEq(__bind.pixel(48, 48), [255, 0, 0, 255], 'without clipping');
    view.setContentOffset({x: -16, y: 0});
    view.setClippingToBounds(true);
    __bind.tick();
    assertEq([__bind.pixel(8, 8), __bind.pixel(40, 8)], [[255, 0, 0, 255], [0, 0, 0, 255]]);
})();

(function cells() {
    var cell = vx.TableViewCell.create();
    assertEq(cell.getIdx(), -1, 'a new cell has no index');
    cell.setIdx(7);
    assertEq(cell.getIdx(), 7);
    cell.reset();
    assertEq(cell.getIdx(), -1);
    assertEq(new vx.TableViewCell().getIdx(), -1);
    assertThrows(function () { vx.TableViewCell.create(1); },
                 'js_vexel_extension_TableViewCell_create : wrong number of arguments');
    assertThrows(function () { cell.setIdx('x'); }, 'js_vexel_extension_TableViewCell_setIdx : Error processing arguments');
    var Cell = vx.TableViewCell.extend({ _ctor: function (i) { this.setIdx(i); } });
    assertEq(new Cell(3).getIdx(), 3);
})();

(function tablesShowTheirVisibleCells() {
    var empty = new vx.TableView();
    empty.reloadData();
    assertEq([empty.cellAtIndex(0), empty.dequeueCell()], [null, null], 'nothing before its initialisation');
    var table = new vx.TableView();
    assertEq(table.initWithViewSize({width: 32, height: 40}), true);
    assertEq([table.getDirection(), table.getVerticalFillOrder()], [1, 1], 'vertical, bottom up');
    table.setVerticalFillOrder(0);
    assertEq(table.getVerticalFillOrder(), 0);
    __ext.feedTable(table, 10, 20);
    var first = table.cellAtIndex(0);
    assert(first instanceof vx.TableViewCell, 'a shown cell');
    assertEq([first.getIdx(), table.cellAtIndex(1).getIdx(), table.cellAtIndex(5), table.dequeueCell()],
             [0, 1, null, null], 'the top cells are shown; none is free');
    table.removeCellAtIndex(0);
    assert(table.dequeueCell() === first, 'the removed cell is free, with its script object');
    assertEq(first.getIdx(), -1);
    table.scrollViewDidScroll(table);
    table.scrollViewDidZoom(null);
    table._updateContentSize();
    table.updateCellAtIndex(99);
    table.insertCellAtIndex(-1);
    assertThrows(function () { table.cellAtIndex(); },
                 'js_vexel_extension_TableView_cellAtIndex : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { table.initWithViewSize(size, 5); },
                 'js_vexel_extension_TableView_initWithViewSize : Error processing arguments');
    assertThrows(function () { table.scrollViewDidScroll(vx.Node.create()); },
                 'js_vexel_extension_TableView_scrollViewDidScroll : Error processing arguments', 'a node is no scroll view');
})();
