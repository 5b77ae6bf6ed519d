// A nine-slice sprite's source sprite is an edge its draw, its cascades and its camera mask follow
// besides the children: a sprite above the node, or below it, is refused with one log line, and a
// loop made afterwards through addChild is drawn and passed through once, while the frames go on.

function linesWith(text) {
    return __bind.log().split('\n').filter(function (line) { return line.indexOf(text) >= 0; }).length;
}

var WHOLE = {x: 0, y: 0, width: 8, height: 8};
var INSETS = {x: 2, y: 2, width: 4, height: 4};

(function aSpriteAboveOrBelowIsRefused() {
    var scene = vx.Scene.create();
    __bind.runScene(scene);
    __bind.log(true);
    var holder = vx.Sprite.create('red.png');
    holder.setPosition(32, 32);
    var nine = new vxui.Scale9Sprite();
    holder.addChild(nine);
    scene.addChild(holder);
    assertEq(nine.updateWithSprite(holder, WHOLE, false, INSETS), false, 'the sprite holding it');
    nine.init(holder, WHOLE, false, INSETS);
    assertEq(nine.getSprite(), null, 'nothing held');
    var below = vx.Sprite.create('red.png');
    nine.addChild(below);
    assertEq(nine.updateWithSprite(below, WHOLE, false, INSETS), false, 'a sprite below it');
    assertEq(linesWith('Scale9Sprite::updateWithSprite'), 3, 'one line each');
    __bind.tick(2);
    assertEq(__bind.pixel(32, 32).slice(0, 3), [255, 0, 0], 'the frames draw');

    // A free sprite is taken.
    assertEq(nine.updateWithSprite(vx.Sprite.create('red.png'), WHOLE, false, INSETS), true);
    assert(nine.getSprite() !== null);
})();

(function aLoopMadeLaterIsFollowedOnce() {
    var scene = vx.Scene.create();
    __bind.runScene(scene);
    __bind.log(true);
    var source = vx.Sprite.create('red.png');
    source.setPosition(32, 32);
    source.setCascadeOpacityEnabled(true);
    source.setCascadeColorEnabled(true);
    var nine = vxui.Scale9Sprite.create();
    assertEq(nine.updateWithSprite(source, WHOLE, false, INSETS), true);
    nine.setScale9Enabled(false);
    nine.setCascadeOpacityEnabled(true);
    nine.setCascadeColorEnabled(true);
    source.addChild(nine);
    scene.addChild(source);
    __bind.tick(2);
    assertEq(__bind.pixel(28, 28).slice(0, 3), [255, 0, 0], 'the source sprite is drawn');
    assertEq(linesWith('Scale9Sprite: what it draws leads back to it'), 1, 'said once over two frames');
    nine.setOpacity(128);
    nine.setColor({r: 0, g: 255, b: 0});
    nine.setCameraMask(2);
    source.setOpacity(200);
    __bind.tick(1);
    assertEq(linesWith('Scale9Sprite: what it draws leads back to it'), 1);
    // The game breaks the loop it made, as it would to let the nodes go.
    source.removeChild(nine);
    __bind.tick(1);
})();
