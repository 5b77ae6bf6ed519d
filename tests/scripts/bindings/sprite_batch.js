// vx.SpriteBatchNode and vx.SpriteFrameCache. tiles.png holds a red and a blue 16 x 16 tile.

(function createTakesTheDefaultOrTheGivenCapacity() {
    var batch = vx.SpriteBatchNode.create('tiles.png');
    assert(batch instanceof vx.SpriteBatchNode && batch instanceof vx.Node);
    assertEq(batch.getTexture().getPixelsWide(), 32);
    assertEq(__core.atlasCapacity(batch), 29);
    assertEq(__core.atlasCapacity(vx.SpriteBatchNode.create('tiles.png', 100)), 100);
    var texture = __core.texture('tiles.png');
    assert(vx.SpriteBatchNode.createWithTexture(texture).getTexture() === texture);
    assertEq(vx.SpriteBatchNode.create('missing.png'), null, 'an image that cannot be loaded');
    assertThrows(function () { vx.SpriteBatchNode.create(); }, 'js_vexel_SpriteBatchNode_create : wrong number of arguments');
    assertThrows(function () { vx.SpriteBatchNode.createWithTexture(null); },
                 'js_vexel_SpriteBatchNode_createWithTexture : Error processing arguments', 'a null texture is refused');
})();

(function aNodeMadeWithNewHasNoAtlasUntilItsInitialiser() {
    var batch = new vx.SpriteBatchNode();
    assertEq(batch.getTextureAtlas(), null);
    assertEq(batch.getTexture(), null);
    var sprite = __core.sprite('tiles.png');
    // Nothing to hold quads yet: the calls do nothing rather than reach a missing atlas.
    batch.appendChild(sprite);
    batch.insertQuadFromSprite(sprite, 0);
    batch.increaseAtlasCapacity();
    batch.removeAllChildren();
    assertEq(batch.initWithFile('missing.png'), false);
    assertEq(batch.initWithFile('tiles.png'), true);
    assert(batch.getTexture() !== null);
    assertThrows(function () { batch.initWithFile('tiles.png', 10, 1); },
                 'js_vexel_SpriteBatchNode_initWithFile : wrong number of arguments: 3, was expecting 1');
    assertEq(new vx.SpriteBatchNode().initWithTexture(__core.texture('tiles.png'), 5), true);
})();

(function theConstructorRunsTheObjectsCtorWithItsArguments() {
    var made = [];
    vx.SpriteBatchNode.prototype._ctor = function (file) { made.push(file); this.initWithFile(file); };
    var batch = new vx.SpriteBatchNode('tiles.png');
    delete vx.SpriteBatchNode.prototype._ctor;
    assertEq(made, ['tiles.png']);
    assert(batch.getTexture() !== null, '_ctor ran with the arguments');
})();

(function spritesJoinTheBatchAndDrawInOneCall() {
    var scene = new vx.Scene();
    var batch = vx.SpriteBatchNode.create('tiles.png');
    scene.addChild(batch);
    var a = __core.sprite('tiles.png');
    var b = __core.sprite('tiles.png');
    batch.addChild(a);
    batch.addChild(b);
    assertEq(batch.getChildrenCount(), 2);
    assertEq(batch.lowestAtlasIndexInChild(a), 0);
    assertEq(batch.highestAtlasIndexInChild(b), 1);
    assertEq(batch.atlasIndexForChild(b, 0), 1);
    assertEq(batch.rebuildIndexInOrder(a, 0), 1, 'the next free index');
    batch.removeChildAtIndex(5, true);
    batch.removeChildAtIndex(-1, true);
    assertEq(batch.getChildrenCount(), 2, 'indices outside the children list are refused');
    batch.removeChildAtIndex(0, true);
    assertEq(batch.getChildrenCount(), 1);
    var spare = __core.sprite('tiles.png');
    batch.insertQuadFromSprite(spare, 40);
    batch.insertQuadFromSprite(spare, -3);
    assertEq(batch.getTextureAtlas() === null, true, 'the atlas has no script class in this module');
    batch.addChild(__core.sprite('tiles.png'));
    __bind.runScene(scene);
    __bind.tick(2);
    assertEq(__core.drawCalls(), 1, 'the batch draws its sprites in one call');
})();

(function nullSpritesAndBadArgumentsAreRefused() {
    var batch = vx.SpriteBatchNode.create('tiles.png');
    ['appendChild', 'lowestAtlasIndexInChild', 'highestAtlasIndexInChild', 'removeSpriteFromAtlas'].forEach(function (name) {
        assertThrows(function () { batch[name](null); }, 'js_vexel_SpriteBatchNode_' + name + ' : Error processing arguments');
    });
    assertThrows(function () { batch.insertQuadFromSprite(null, 0); },
                 'js_vexel_SpriteBatchNode_insertQuadFromSprite : Error processing arguments');
    assertThrows(function () { batch.addSpriteWithoutQuad(null, 0, 0); },
                 'js_vexel_SpriteBatchNode_addSpriteWithoutQuad : Error processing arguments');
    assertThrows(function () { batch.setTexture(null); }, 'js_vexel_SpriteBatchNode_setTexture : Error processing arguments');
    assertThrows(function () { batch.appendChild(vx.Node.prototype); }, 'Invalid Native Object');
    assertThrows(function () { batch.appendChild(vx.Node.create()); },
                 'js_vexel_SpriteBatchNode_appendChild : Error processing arguments', 'a node that is not a sprite');
    assertThrows(function () { vx.SpriteBatchNode.prototype.getTexture(); },
                 'js_vexel_SpriteBatchNode_getTexture : Invalid Native Object');
})();

(function truthValuesAndBlendFunctions() {
    var batch = vx.SpriteBatchNode.create('tiles.png');
    batch.reorderBatch('');
    batch.reorderBatch({});
    batch.setBlendFunc({src: 1, dst: 0x0303});
    assertEq(batch.getBlendFunc(), {src: 1, dst: 0x0303});
    assertThrows(function () { batch.setBlendFunc(7); }, 'js_vexel_SpriteBatchNode_setBlendFunc : Error processing arguments');
    var sprite = __core.sprite('tiles.png');
    assert(batch.addSpriteWithoutQuad(sprite, 0, 3) === batch, 'answers the batch');
})();

(function frameCacheFormsAndLookUps() {
    var cache = vx.SpriteFrameCache.getInstance();
    assert(cache === vx.SpriteFrameCache.getInstance(), 'one script object');
    assertEq(cache.isSpriteFramesWithFileLoaded('sheet.plist'), false);
    cache.addSpriteFrames('sheet.plist');
    assertEq(cache.isSpriteFramesWithFileLoaded('sheet.plist'), true);
    assertEq(cache.getSpriteFrame('nothing.png'), null);
    assert(cache.getSpriteFrame('red.png') instanceof vx.SpriteFrame);
    cache.removeSpriteFrames();
    cache.addSpriteFrames('sheet.plist', 'tiles.png');
    cache.removeSpriteFramesFromFile('sheet.plist');
    cache.addSpriteFrames('sheet.plist', null);
    cache.addSpriteFrames('sheet.plist', 5);
    cache.addSpriteFrames('sheet.plist', __core.texture('tiles.png'));
    assertThrows(function () { cache.addSpriteFrames('sheet.plist', 'tiles.png', 1); },
                 'js_vexel_SpriteFrameCache_addSpriteFramesWithFile : wrong number of arguments');
    assertThrows(function () { cache.addSpriteFrames('sheet.plist', vx.Texture2D.prototype); }, 'Invalid Native Object');
    assertThrows(function () { cache.addSpriteFrame(null, 'x'); },
                 'js_vexel_SpriteFrameCache_addSpriteFrame : Error processing arguments');
    assertThrows(function () { cache.getSpriteFrame(); },
                 'js_vexel_SpriteFrameCache_getSpriteFrameByName : wrong number of arguments: 0, was expecting 1');
    cache.removeSpriteFrameByName('red.png');
    cache.removeUnusedSpriteFrames();
    cache.removeSpriteFramesFromTexture(null);
    cache.addSpriteFramesWithFileContent('<plist version="1.0"><dict><key>frames</key><dict/></dict></plist>', null);
    cache.removeSpriteFramesFromFileContent('<plist version="1.0"><dict/></plist>');
    assertEq(cache.init(), true);
    vx.SpriteFrameCache.destroyInstance();
    assert(vx.SpriteFrameCache.getInstance() !== cache, 'a new shared cache');
    assertThrows(function () { cache.init(); }, 'js_vexel_SpriteFrameCache_init : Invalid Native Object');
})();
