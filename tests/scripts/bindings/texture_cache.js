// vx.TextureCache with its asynchronous loads, and the static vx.Device services.

var director = vx.Director.getInstance();
var cache = director.getTextureCache();

(function synchronousLoadsAndLookUps() {
    assert(cache instanceof vx.TextureCache, 'the director cache');
    var t = cache.addImage('red.png');
    assert(t instanceof vx.Texture2D, 'a texture');
    assert(cache.addImage('red.png') === t, 'cached under its full path');
    assert(cache.getTextureForKey('red.png') === t, 'by key');
    assertEq(cache.getTextureFilePath(t).slice(-7), 'red.png');
    assertEq(cache.getTextureFilePath(null), '');
    assertEq(cache.getTextureForKey('never-loaded.png'), null);
    assertEq(cache.addImage('no-such-file.png'), null);
    assertEq(cache.reloadTexture('red.png'), true);
    assertEq(cache.reloadTexture(''), false);
    assert(/^<TextureCache \| Number of textures = \d+>$/.test(cache.getDescription()), cache.getDescription());
    assert(cache.getCachedTextureInfo().indexOf('TextureCache dumpDebugInfo:') >= 0, cache.getCachedTextureInfo());
    var image = new vx.Image();
    image.initWithImageFile('quads.png');
    var keyed = cache.addImage(image, 'my-key');
    assertEq(keyed.getPixelsWide(), 8);
    assert(cache.getTextureForKey('my-key') === keyed, 'by my key');
    cache.removeTextureForKey('my-key');
    assertEq(cache.getTextureForKey('my-key'), null);
    cache.removeTexture(null);
    cache.removeTexture(t);
    assertEq(cache.getTextureForKey('red.png'), null);
    assertThrows(function () { cache.removeTexture('red.png'); }, 'js_vexel_TextureCache_removeTexture : Error processing arguments');
    assertThrows(function () { cache.getTextureFilePath({}); }, 'Invalid Native Object');
    assertThrows(function () { cache.addImage(5, 'k'); }, 'js_vexel_TextureCache_addImage : wrong number of arguments');
    assertThrows(function () { cache.addImage('a', 'b', 'c'); }, 'js_vexel_TextureCache_addImage : wrong number of arguments');
    assertThrows(function () { cache.addImage({}, 'k'); }, 'Invalid Native Object');
    assertEq(cache.addImage(404), null, 'a number names the file of its decimal text');
})();

(function asynchronousLoadsCallBackOnTheMainThread() {
    var calls = [];
    cache.removeAllTextures();
    cache.addImageAsync('quads.png', function (texture) { calls.push(['quads', texture, this]); });
    assertEq(calls, [], 'a file to decode answers later');
    cache.addImageAsync('no-such-file.png', function (texture) { calls.push(['missing', texture]); });
    assertEq(calls.length, 1, 'a missing file answers at once');
    assertEq(calls[0], ['missing', null]);
    assert(__probe.framesUntil(function () { return calls.length === 2; }), 'the load arrives');
    assert(calls[1][1] instanceof vx.Texture2D, 'the texture');
    assert(calls[1][1] === cache.getTextureForKey('quads.png'), 'now cached');
    assert(calls[1][2] === cache, 'this is the cache');
    var again = [];
    cache.addImageAsync('quads.png', function (texture) { again.push(texture); });
    assertEq(again.length, 1, 'a cached texture answers at once');
    assert(again[0] === calls[1][1], 'the same texture');
})();

(function unboundAndFunctionlessLoadsStillCache() {
    cache.removeAllTextures();
    var called = false;
    cache.addImageAsync('red.png', function () { called = true; });
    cache.unbindImageAsync('red.png');
    cache.addImageAsync('quads.png', 5);
    cache.addImageAsync('quads.png', {});
    assert(__probe.framesUntil(function () {
        return cache.getTextureForKey('red.png') && cache.getTextureForKey('quads.png');
    }), 'both loads complete');
    __bind.tick(2);
    assertEq(called, false, 'an unbound callback never runs');
    assert(cache.getTextureForKey('red.png') !== null, 'red cached');
    assert(cache.getTextureForKey('quads.png') !== null, 'quads cached');
    cache.removeAllTextures();
    cache.addImageAsync('red.png', function () { called = true; });
    cache.unbindAllImageAsync();
    assert(__probe.framesUntil(function () { return cache.getTextureForKey('red.png'); }));
    __bind.tick(2);
    assertEq(called, false);
})();

(function failuresOfTheAsynchronousLoad() {
    var called = false;
    assertThrows(function () { cache.addImageAsync(undefined, function () { called = true; }); },
                 'js_vexel_TextureCache_addImageAsync : Error processing arguments');
    assertThrows(function () { cache.addImageAsync('red.png'); },
                 'js_vexel_TextureCache_addImageAsync : wrong number of arguments: 1, was expecting 2');
    __bind.tick(2);
    assertEq(called, false, 'the refused call makes no request');
    __bind.log(true);
    var later = [];
    cache.removeAllTextures();
    cache.addImageAsync('red.png', function () { throw new Error('thrown in a callback'); });
    cache.addImageAsync('quads.png', function (t) { later.push(t); });
    assert(__probe.framesUntil(function () { return later.length === 1; }), 'a throwing callback leaves the later ones');
    assert(__bind.log().indexOf('thrown in a callback') >= 0, 'the error is reported');
})();

(function aSeparateCacheDiesSafelyWithRequestsPending() {
    var own = new vx.TextureCache();
    var called = false;
    own.addImageAsync('red.png', function () { called = true; });
    __bind.drain();
    __bind.tick(3);
    assertEq(called, false, 'the cache died with its request');
    assertThrows(function () { own.getDescription(); }, 'Invalid Native Object');
})();

(function deviceServices() {
    assertEq(typeof vx.Device.getDPI(), 'number');
    assertEq(vx.Device.getDPI(), 163, 'a phone at scale 1');
    assertThrows(function () { vx.Device.getDPI(1); }, 'js_vexel_Device_getDPI : wrong number of arguments');
    vx.Device.setKeepScreenOn({});
    assertEq(__probe.keepScreenOn(), true);
    vx.Device.setKeepScreenOn('');
    assertEq(__probe.keepScreenOn(), false);
    var before = __probe.vibrations();
    vx.Device.vibrate(0);
    assertEq(__probe.vibrations(), before + 1);
    assertThrows(function () { vx.Device.vibrate('long'); }, 'js_vexel_Device_vibrate : Error processing arguments');
    assertThrows(function () { vx.Device.setAccelerometerInterval('x'); },
                 'js_vexel_Device_setAccelerometerInterval : Error processing arguments');
    vx.Device.setAccelerometerInterval(0.05);
    vx.Device.setAccelerometerEnabled('');
    assertThrows(function () { new vx.Device(); }, 'Constructor for the requested class is not available');
})();
