// vx.Sprite: construction, the initialisers and their overloads, frames, rectangles and drawing.

var director = vx.Director.getInstance();
var cache = director.getTextureCache();

function sceneWith(node) {
    var scene = vx.Scene.create();
    scene.addChild(node);
    __bind.runScene(scene);
    return scene;
}

(function constructedSpriteDrawsItsFileAtItsPosition() {
    var s = new vx.Sprite();
    assert(s instanceof vx.Node);
    assertEq(s.getTexture(), null, 'no initialiser ran');
    assertEq(s.initWithFile('quads.png'), true);
    assert(s.getTexture() instanceof vx.Texture2D);
    assert(s.getTexture() === cache.getTextureForKey('quads.png'), 'the cache holds the texture');
    assertEq(s.getTextureRect(), {x: 0, y: 0, width: 8, height: 8});
    s.setScale(4);
    s.setPositionX(32);
    s.setPositionY(32);
    sceneWith(s);
    // Screen rows count from the bottom: the image's top left quarter (red) is at the upper left.
    assertEq(__probe.pixel(24, 40), [255, 0, 0, 255], 'top left');
    assertEq(__probe.pixel(40, 40), [0, 255, 0, 255], 'top right');
    assertEq(__probe.pixel(24, 24), [0, 0, 255, 255], 'bottom left');
    assertEq(__probe.pixel(2, 2), [0, 0, 0, 255], 'outside the sprite');
    s.setFlippedX(true);
    assertEq(s.isFlippedX(), true);
    __bind.tick(1);
    assertEq(__probe.pixel(24, 40), [0, 255, 0, 255], 'flipped: green on the left');
    s.setTextureRect({x: 4, y: 4, width: 4, height: 4});
    s.setFlippedX(false);
    __bind.tick(1);
    assertEq(__probe.pixel(32, 32), [255, 255, 255, 255], 'the bottom right quarter alone');
    assertEq(s.getContentSize(), {width: 4, height: 4});
})();

(function ctorRefusesASecondNative() {
    var s = new vx.Sprite();
    assertThrows(function () { s.ctor(); }, 'js_vexel_Sprite_ctor : the object already has a native object');
    assertEq(typeof vx.Sprite.extend, 'function');
})();

(function overloadsByCountAndKind() {
    var s = new vx.Sprite();
    var t = cache.addImage('red.png');
    assertEq(s.initWithTexture(t), true);
    assertEq(s.initWithTexture(t, {x: 0, y: 0, width: 2, height: 3}), true);
    assertEq(s.getTextureRect(), {x: 0, y: 0, width: 2, height: 3});
    assertEq(s.initWithTexture(t, {x: 0, y: 0, width: 2, height: 3}, 'yes'), true);
    assertEq(s.isTextureRectRotated(), true, 'a non-empty string is a true flag');
    assertThrows(function () { s.initWithTexture('red.png'); }, 'js_vexel_Sprite_initWithTexture : wrong number of arguments');
    assertThrows(function () { s.initWithTexture({}); }, 'Invalid Native Object');
    assertThrows(function () { s.initWithTexture(t, 5); }, 'js_vexel_Sprite_initWithTexture : wrong number of arguments');
    assertEq(s.initWithFile('red.png', {x: 1, y: 1, width: 3, height: 3}), true);
    assertEq(s.getTextureRect(), {x: 1, y: 1, width: 3, height: 3});
    assertEq(s.initWithFile('no-such-file.png'), false);
    assertThrows(function () { s.initWithFile(undefined); }, 'js_vexel_Sprite_initWithFile : wrong number of arguments');
    assertThrows(function () { s.setTextureRect({x: 0, y: 0, width: 1, height: 1}, true); },
                 'js_vexel_Sprite_setTextureRect : wrong number of arguments');
    s.setTextureRect({x: 0, y: 0, width: 2, height: 2}, false, {width: 4, height: 4});
    assertEq(s.getContentSize(), {width: 4, height: 4}, 'the untrimmed size');
})();

(function texturesByObjectOrFileName() {
    var s = new vx.Sprite();
    s.setTexture('quads.png');
    assert(s.getTexture() === cache.getTextureForKey('quads.png'));
    s.setTexture(null);
    assert(s.getTexture() !== null, 'null gives the engine its white texture');
    assertThrows(function () { s.setTexture({}); }, 'Invalid Native Object', 'no fall back to a file name');
    assertThrows(function () { s.setTexture(true); }, 'js_vexel_Sprite_setTexture : wrong number of arguments');
    assertThrows(function () { s.setTexture(vx.Node.create()); }, 'js_vexel_Sprite_setTexture : wrong number of arguments',
                 'a native of another class is refused');
})();

(function framesByName() {
    var s = new vx.Sprite();
    s.initWithFile('red.png');
    s.setSpriteFrame(12);
    s.setSpriteFrame('no-such-frame');
    assertEq(s.getTexture() !== null, true, 'an unknown frame leaves the sprite as it was');
    assertThrows(function () { s.setSpriteFrame(undefined); }, 'js_vexel_Sprite_setSpriteFrame : wrong number of arguments');
    assertThrows(function () { s.setSpriteFrame(false); }, 'js_vexel_Sprite_setSpriteFrame : wrong number of arguments');
    assertThrows(function () { s.isFrameDisplayed('x'); }, 'js_vexel_Sprite_isFrameDisplayed : Error processing arguments');
    assertEq(s.isFrameDisplayed(null), false);
    s.setDisplayFrameWithAnimationName('no-such-animation', 0);
    s.setDisplayFrameWithAnimationName('no-such-animation', 1e9);
    assertEq(s.initWithSpriteFrameName('no-such-frame'), false);
    assertEq(s.initWithSpriteFrame(null), false);
})();

(function bookkeepingOfBatches() {
    var s = new vx.Sprite();
    s.initWithFile('red.png');
    assertEq(s.getBatchNode(), null);
    assertEq(s.getTextureAtlas(), null);
    s.setTextureAtlas(null);
    s.setAtlasIndex(-1);
    assertEq(s.getAtlasIndex(), -1);
    s.setAtlasIndex(7);
    assertEq(s.getAtlasIndex(), 7);
    s.setDirty(1);
    assertEq(s.isDirty(), true);
    s.setBlendFunc({src: 1, dst: 771});
    assertEq(s.getBlendFunc(), {src: 1, dst: 771});
    assertThrows(function () { s.setRotationSkewX('left'); }, 'js_vexel_Sprite_setRotationSkewX : Error processing arguments');
    s.setRotationSkewX(30);
    assertEq(s.getRotationX(), 30);
    assertEq(s.getOffsetPosition(), {x: 0, y: 0});
    s.addChild(new vx.Sprite());
    s.removeAllChildrenWithCleanup(true);
    assertEq(s.getChildrenCount(), 0);
    assertThrows(function () { s.setBatchNode(3); }, 'js_vexel_Sprite_setBatchNode : Error processing arguments');
    assertThrows(function () { s.setDisplayFrameWithAnimationName('walk'); },
                 'js_vexel_Sprite_setDisplayFrameWithAnimationName : wrong number of arguments: 1, was expecting 2');
    assertEq(vx.Sprite.prototype.setDisplayFrameWithAnimationName.length, 2);
    assertEq(vx.Sprite.prototype.initWithTexture.length, 1);
})();

(function wrongThis() {
    assertThrows(function () { vx.Sprite.prototype.getTexture.call({}); }, 'js_vexel_Sprite_getTexture : Invalid Native Object');
    assertThrows(function () { vx.Sprite.prototype.isFlippedX.call(vx.Node.create()); }, 'Invalid Native Object');
})();
