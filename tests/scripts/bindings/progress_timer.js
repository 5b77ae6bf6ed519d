// vx.ProgressTimer around a sprite, and vx.ProtectedNode with its protected children.

function redSprite() {
    var s = new vx.Sprite();
    s.initWithFile('red.png');
    return s;
}

(function aBarTimerShowsItsShare() {
    var timer = vx.ProgressTimer.create(redSprite());
    assert(timer instanceof vx.ProgressTimer && timer instanceof vx.Node);
    assert(timer.getSprite() instanceof vx.Sprite);
    timer.setType(1);
    assertEq(timer.getType(), 1);
    timer.setMidpoint({x: 0, y: 0});
    timer.setBarChangeRate({x: 1, y: 0});
    timer.setPercentage(50);
    timer.setScale(4);
    timer.setPositionX(32);
    timer.setPositionY(32);
    var scene = vx.Scene.create();
    scene.addChild(timer);
    __bind.runScene(scene);
    // The sprite covers x 16 to 48; half of it, from the left, is shown.
    assertEq(__probe.pixel(20, 32), [255, 0, 0, 255], 'the shown half');
    assertEq(__probe.pixel(44, 32), [0, 0, 0, 255], 'the hidden half');
    timer.setReverseDirection(true);
    assertEq(timer.isReverseDirection(), true);
})();

(function valuesAreClampedByTheEngine() {
    var timer = new vx.ProgressTimer();
    assertEq(timer.getSprite(), null, 'no sprite until initialised');
    assertEq(timer.initWithSprite(redSprite()), true);
    timer.setPercentage(150);
    assertEq(timer.getPercentage(), 100);
    timer.setPercentage(-3);
    assertEq(timer.getPercentage(), 0);
    timer.setMidpoint({x: 2, y: -1});
    assertEq(timer.getMidpoint(), {x: 1, y: 0});
    timer.setBarChangeRate({x: 0.5, y: 1});
    assertEq(timer.getBarChangeRate(), {x: 0.5, y: 1});
    timer.setSprite(null);
    assertEq(timer.getSprite(), null, 'a null sprite clears the timer');
    assertThrows(function () { timer.setPercentage('most'); }, 'js_vexel_ProgressTimer_setPercentage : Error processing arguments');
    assertThrows(function () { timer.setReverseDirection(); }, 'js_vexel_ProgressTimer_setReverseDirection : wrong number of arguments');
    assertThrows(function () { vx.ProgressTimer.create(3); }, 'js_vexel_ProgressTimer_create : Error processing arguments');
    assertThrows(function () { vx.ProgressTimer.create(); }, 'js_vexel_ProgressTimer_create : wrong number of arguments');
    assertThrows(function () { timer.setSprite({}); }, 'Invalid Native Object');
    assertEq(typeof vx.ProgressTimer.extend, 'function');
    assertThrows(function () { timer.ctor(); }, 'js_vexel_ProgressTimer_ctor : the object already has a native object');
})();

(function aTimerWithoutSpriteDrawsNothing() {
    var timer = vx.ProgressTimer.create(null);
    assert(timer instanceof vx.ProgressTimer);
    assertEq(timer.getSprite(), null);
    timer.setPercentage(40);
    timer.setPositionX(32);
    timer.setPositionY(32);
    var scene = vx.Scene.create();
    scene.addChild(timer);
    __bind.runScene(scene);
    assertEq(__probe.pixel(32, 32), [0, 0, 0, 255]);
    timer.setSprite(redSprite());
    timer.setPercentage(100);
    timer.setScale(4);
    __bind.tick(1);
    assertEq(__probe.pixel(32, 32), [255, 0, 0, 255], 'a full radial timer shows the whole sprite');
})();

(function protectedChildren() {
    var node = vx.ProtectedNode.create();
    assert(node instanceof vx.ProtectedNode);
    var a = vx.Node.create(), b = vx.Node.create(), c = vx.Node.create();
    node.addProtectedChild(a);
    node.addProtectedChild(b, 3);
    node.addProtectedChild(c, 1, 42);
    assert(node.getProtectedChildByTag(42) === c);
    assertEq(node.getProtectedChildByTag(7), null);
    assertEq(node.getChildrenCount(), 0, 'protected children are apart');
    node.reorderProtectedChild(c, 5);
    node.sortAllProtectedChildren();
    node.removeProtectedChildByTag(42, false);
    assertEq(node.getProtectedChildByTag(42), null);
    node.removeProtectedChild(a);
    assertEq(a.getParent(), null);
    node.removeAllProtectedChildrenWithCleanup(true);
    assertEq(b.getParent(), null);
    node.addProtectedChild(a, 0, 1);
    node.removeAllProtectedChildren();
    assertEq(node.getProtectedChildByTag(1), null);
    node.disableCascadeColor();
    node.disableCascadeOpacity();
    assertThrows(function () { node.addProtectedChild(a, 'front'); }, 'js_vexel_ProtectedNode_addProtectedChild : wrong number of arguments');
    assertThrows(function () { node.addProtectedChild(a, 1, 2, 3); }, 'js_vexel_ProtectedNode_addProtectedChild : wrong number of arguments');
    assertThrows(function () { node.addProtectedChild({}); }, 'Invalid Native Object');
    assertThrows(function () { node.removeProtectedChild(a, true, 1); },
                 'js_vexel_ProtectedNode_removeProtectedChild : wrong number of arguments: 3, was expecting 1');
    assertThrows(function () { node.reorderProtectedChild(4, 1); },
                 'js_vexel_ProtectedNode_reorderProtectedChild : Error processing arguments');
    assertThrows(function () { vx.ProtectedNode.create(1); }, 'js_vexel_ProtectedNode_create : wrong number of arguments');
    assertEq(vx.ProtectedNode.prototype.reorderProtectedChild.length, 2);
})();
