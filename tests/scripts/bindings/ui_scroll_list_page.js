// vxui.ScrollView, vxui.ListView and vxui.PageView: their tables, refusals, and the events that a drag
// through the GL view sends to their listeners. The view is 64 x 64, touches in view coordinates.

(function scrollViews() {
    var view = vxui.ScrollView.create();
    assert(view instanceof vxui.Layout, 'a layout');
    assertEq(view.getDirection(), 1, 'vertical at first');
    assertThrows(function () { vxui.ScrollView.create(1); }, 'js_vexel_ui_ScrollView_create : wrong number of arguments');
    assertThrows(function () { view.scrollToTop(1); },
                 'js_vexel_ui_ScrollView_scrollToTop : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { view.scrollToTop(NaN, true); }, 'js_vexel_ui_ScrollView_scrollToTop : Error processing arguments');
    assertThrows(function () { view.scrollToPercentVertical('x', 1, true); },
                 'js_vexel_ui_ScrollView_scrollToPercentVertical : Error processing arguments');
    var inner = view.getInnerContainer();
    assert(inner instanceof vxui.Layout && view.getInnerContainer() === inner, 'one script object for the container');
    [[256, 0], [-1, 255], [127.9, 127]].forEach(function (c) {
        view.setScrollBarOpacity(c[0]);
        assertEq(view.getScrollBarOpacity(), c[1], 'opacity ' + c[0]);
    });
    view.setScrollBarColor({r: 1, g: 2, b: 3});
    view.setScrollBarWidth(5);
    view.setScrollBarAutoHideTime('0.5');
    view.setScrollBarPositionFromCornerForVertical({x: 3, y: 4});
    assertEq([view.getScrollBarColor(), view.getScrollBarWidth(), view.getScrollBarAutoHideTime(),
              view.getScrollBarPositionFromCornerForVertical()],
             [{r: 1, g: 2, b: 3}, 5, 0.5, {x: 3, y: 4}]);
    view.setBounceEnabled('yes');
    view.setInertiaScrollEnabled(0);
    assertEq([view.isBounceEnabled(), view.isInertiaScrollEnabled()], [true, false]);
    var detached = Object.create(vxui.ScrollView.prototype);
    assertThrows(function () { detached.jumpToTop(); }, 'js_vexel_ui_ScrollView_jumpToTop : Invalid Native Object');
    assertThrows(function () { detached.addEventListener(function () {}); }, 'Invalid Native Object');
})();

(function scrollingMovesTheContainer() {
    var view = vxui.ScrollView.create();
    view.setContentSize(64, 64);
    view.setInnerContainerSize({width: 64, height: 256});
    assertEq(view.getInnerContainerSize(), {width: 64, height: 256});
    view.jumpToBottom();
    assertEq(view.getInnerContainerPosition(), {x: 0, y: 0});
    view.jumpToPercentVertical(50);
    assertEq(view.getInnerContainerPosition(), {x: 0, y: -96});
    view.jumpToTopLeft();
    assertEq(view.getInnerContainerPosition(), {x: 0, y: -96}, 'corners act only in both directions');
    view.setDirection(3);
    view.jumpToPercentBothDirection({x: 0, y: 0});
    assertEq(view.getInnerContainerPosition(), {x: 0, y: -192}, 'both directions: the top');
    view.setInnerContainerPosition({x: 0, y: -10});
    assertEq(view.getInnerContainerPosition(), {x: 0, y: -10});
})();

(function listViews() {
    var list = vxui.ListView.create();
    assert(list instanceof vxui.ScrollView, 'a UI scroll view');
    assertEq([list.getItems(), list.getIndex(null), list.getItem(-1), list.getItem(0), list.getCurSelectedIndex()],
             [[], -1, null, null, -1]);
    assertThrows(function () { list.getIndex(5); }, 'js_vexel_ui_ListView_getIndex : Error processing arguments');
    assertThrows(function () { list.insertCustomItem(vxui.Button.create()); },
                 'js_vexel_ui_ListView_insertCustomItem : wrong number of arguments: 1, was expecting 2');
    var a = vxui.Button.create('red.png'), b = vxui.ImageView.create('green.png');
    list.pushBackCustomItem(a);
    list.pushBackCustomItem(null);
    list.insertCustomItem(b, 0);
    list.insertCustomItem(vxui.Button.create(), 7);
    list.insertCustomItem(vxui.Button.create(), -1);
    assertEq(list.getItems().length, 2, 'null and out-of-range items leave the list as it is');
    assert(list.getItems()[0] === b && list.getItem(1) === a && list.getIndex(a) === 1, 'in order, the same objects');
    assertEq(list.getIndex(vxui.Button.create()), -1, 'not an item');
    list.setItemModel(null);
    list.pushBackDefaultItem();
    assertEq(list.getItems().length, 2, 'no model, no default item');
    list.setItemModel(a);
    list.insertDefaultItem(0);
    list.pushBackDefaultItem();
    assertEq(list.getItems().length, 4);
    assert(list.getItem(0) instanceof vxui.Button && list.getItem(0) !== a, 'a clone of the model');
    list.setItemsMargin('4');
    assertEq(list.getItemsMargin(), 4, 'a numeric string');
    assertThrows(function () { list.setItemsMargin('wide'); }, 'js_vexel_ui_ListView_setItemsMargin : Error processing arguments');
    list.setGravity(2);
    list.doLayout();
    list.removeItem(9);
    list.removeItem(0);
    list.removeLastItem();
    assertEq(list.getItems().length, 2);
    list.removeAllItems();
    assertEq(list.getItems(), []);
    list.setDirection(2);
    assertEq(list.getDirection(), 2, 'the list view\'s own setDirection');
    assert(vxui.ListView.createInstance() instanceof vxui.ListView, 'by dynamic type');
})();

(function pageViews() {
    var pages = vxui.PageView.create();
    assert(pages instanceof vxui.Layout && !(pages instanceof vxui.ScrollView), 'a layout, not a scroll view');
    assertEq([pages.getCurPageIndex(), pages.getPage(-1), pages.getPage(0), pages.getPages()], [-1, null, null, []]);
    var one = vxui.Layout.create(), two = vxui.Layout.create();
    pages.addPage(one);
    pages.insertPage(two, 9);
    pages.insertPage(null, 0);
    pages.insertPage(vxui.Layout.create(), -1);
    pages.insertPage(one, 0);
    assert(pages.getPages().length === 2 && pages.getPage(1) === two, 'appended; null, negative and present pages refused');
    pages.setCurPageIndex(5);
    pages.scrollToPage(-2);
    pages.removePageAtIndex(7);
    assertEq([pages.getCurPageIndex(), pages.getPages().length], [0, 2], 'indices outside the list do nothing');
    assertEq(pages.isUsingCustomScrollThreshold(), false);
    pages.setCustomScrollThreshold(12);
    assertEq([pages.getCustomScrollThreshold(), pages.isUsingCustomScrollThreshold()], [12, true]);
    assertThrows(function () { pages.addWidgetToPage(vxui.Button.create(), 0); },
                 'js_vexel_ui_PageView_addWidgetToPage : wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { pages.addWidgetToPage('page', 0, true); },
                 'js_vexel_ui_PageView_addWidgetToPage : Error processing arguments');
    pages.setContentSize(40, 30);
    pages.addWidgetToPage(vxui.Button.create(), 5, true);
    assertEq(pages.getPages().length, 3, 'forced: a new page');
    assertEq(pages.getPage(2).getContentSize(), {width: 40, height: 30}, 'of the view\'s size');
    pages.setDirection(1);
    assertEq(pages.getDirection(), 1);
    pages.removePage(two);
    pages.removeAllPages();
    assertEq([pages.getPages(), pages.getCurPageIndex()], [[], -1]);
})();

(function eventsReachListeners() {
    var scene = new vx.Scene();
    var view = vxui.ScrollView.create();
    view.setContentSize(64, 64);
    view.setInnerContainerSize({width: 64, height: 256});
    view.setInertiaScrollEnabled(false);
    scene.addChild(view);
    __bind.runScene(scene);

    var events = [];
    view.addEventListener(function (sender, type) {
        assert(this === view && sender === view, 'the view is this and the sender');
        events.push(type);
    });
    __bind.touch('began', 1, 32, 40);
    __bind.touch('moved', 1, 32, 30);
    __bind.touch('moved', 1, 32, 20);
    __bind.touch('ended', 1, 32, 20);
    assert(events.indexOf(4) >= 0 && events.indexOf(9) >= 0, 'scrolling and container moved: ' + events);
    var seen = [], target = {name: 't'};
    view.addEventListener(function (sender, type) { seen.push(this.name); }, target);
    __bind.touch('began', 2, 32, 40);
    __bind.touch('moved', 2, 32, 30);
    __bind.touch('ended', 2, 32, 30);
    assert(seen.length > 0 && seen[0] === 't', 'the target form');
    assertThrows(function () { view.addEventListener(); }, 'Invalid number of arguments');
    assertThrows(function () { view.addEventListener(1, 2, 3); }, 'Invalid number of arguments');

    var listScene = new vx.Scene();
    var list = vxui.ListView.create();
    list.setContentSize(64, 64);
    listScene.addChild(list);
    var item = vxui.Button.create('red.png');
    item.ignoreContentAdaptWithSize(false);
    item.setContentSize(64, 16);
    list.pushBackCustomItem(item);
    list.pushBackCustomItem(vxui.Button.create('green.png'));
    __bind.runScene(listScene);
    var listEvents = [];
    list.addEventListener(function (sender, type) { listEvents.push([type, sender.getCurSelectedIndex()]); });
    __bind.touch('began', 3, 4, 4);
    __bind.touch('ended', 3, 4, 4);
    assertEq(listEvents, [[0, 0], [1, 0]], 'selection started and ended on the first item');
})();
