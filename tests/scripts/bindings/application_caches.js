// vx.PlistParser, vx.Application and vx.AnimationCache.

(function plistParserInitAnswersTrueForAnyEncoding() {
    var parser = __core.plistParser();
    assertEq(parser.init('UTF-8'), true);
    assertEq(parser.init(''), true, 'the empty string too');
    assertThrows(function () { parser.init(); },
                 'js_vexel_SAXParser_init : wrong number of arguments: 0, was expecting 1');
})();

(function theApplicationIsOneObjectWithPlatformAndLanguage() {
    var app = vx.Application.getInstance();
    assert(app instanceof vx.Application, 'the program\'s own subclass is seen as an Application');
    assert(vx.Application.getInstance() === app, 'one script object');
    assertEq(app.getTargetPlatform(), 4, 'a phone');
    assertEq(typeof app.getCurrentLanguage(), 'number');
    assertThrows(function () { vx.Application.getInstance(1); },
                 'js_vexel_Application_getInstance : wrong number of arguments');
    assertThrows(function () { app.getTargetPlatform(1); },
                 'js_vexel_Application_getTargetPlatform : wrong number of arguments: 1, was expecting 0');
})();

(function openURLHandsOnlyWebURLsToThePlatform() {
    var app = vx.Application.getInstance();
    __bind.log(true);
    assertEq(app.openURL('https://example.com/news'), true);
    assertEq(app.openURL('tel:5551234'), false, 'another scheme is refused');
    assertEq(app.openURL('javascript:alert(1)'), false);
    assert(__bind.log().indexOf('openURL refuses a URL of scheme "tel"') >= 0, __bind.log());
    assertThrows(function () { app.openURL(); },
                 'js_vexel_Application_openURL : wrong number of arguments: 0, was expecting 1');
})();

function loadFrames() {
    vx.SpriteFrameCache.getInstance().addSpriteFrames('sheet.plist');
    return [vx.SpriteFrameCache.getInstance().getSpriteFrame('red.png'),
            vx.SpriteFrameCache.getInstance().getSpriteFrame('blue.png')];
}

(function sharedCacheLoadsAnimationsFromAPlist() {
    loadFrames();
    var cache = vx.AnimationCache.getInstance();
    assert(cache instanceof vx.AnimationCache);
    assert(cache === vx.AnimationCache.getInstance(), 'one script object for the shared cache');
    assertEq(cache.getAnimation('blink'), null, 'nothing cached yet');
    cache.addAnimations('animations.plist');
    cache.addAnimationsWithDictionary({animations: {pulse: {delay: 0.2, frames: ['red.png']}}}, 'inline.plist');
    assertThrows(function () { cache.addAnimationsWithDictionary(5, 'x'); },
                 'js_vexel_AnimationCache_addAnimationsWithDictionary : Error processing arguments');
    var blink = cache.getAnimation('blink');
    assert(blink instanceof vx.Animation, 'the cached animation');
    assert(cache.getAnimation('blink') === blink, 'the same script object again');
    assert(cache.getAnimation('pulse') instanceof vx.Animation, 'from a dictionary');
    cache.removeAnimation('blink');
    assertEq(cache.getAnimation('blink'), null);
})();

(function addAnimationNamesAndRefusals() {
    var cache = vx.AnimationCache.getInstance();
    assertThrows(function () { cache.addAnimation('walk', 'x'); },
                 'js_vexel_AnimationCache_addAnimation : Error processing arguments');
    assertThrows(function () { cache.addAnimation(null, 'none'); },
                 'js_vexel_AnimationCache_addAnimation : Error processing arguments', 'null never reaches the cache');
    assertThrows(function () { cache.addAnimation(vx.AnimationCache.prototype, 'proto'); }, 'Invalid Native Object');
    assertThrows(function () { cache.addAnimation(null); },
                 'js_vexel_AnimationCache_addAnimation : wrong number of arguments: 1, was expecting 2');
    assertEq(cache.getAnimation('none'), null);
    var animation = vx.Animation.createWithSpriteFrames(loadFrames(), 0.1);
    cache.addAnimation(animation, 5);
    assert(cache.getAnimation('5') === animation, 'a number names it by its text');
})();

(function aNewCacheIsSeparateAndDestroyingTheSharedOneEmptiesIt() {
    loadFrames();
    var shared = vx.AnimationCache.getInstance();
    shared.addAnimations('animations.plist');
    var own = new vx.AnimationCache();
    assert(own instanceof vx.AnimationCache && own !== shared);
    assertEq(own.init(), true);
    own.addAnimations('animations.plist');
    own.removeAnimation('blink');
    assert(shared.getAnimation('blink') instanceof vx.Animation, 'the shared cache keeps its own');
    vx.AnimationCache.destroyInstance();
    var fresh = vx.AnimationCache.getInstance();
    assert(fresh !== shared, 'a new shared cache');
    assertEq(fresh.getAnimation('blink'), null, 'what was cached is gone');
    assertThrows(function () { shared.getAnimation('blink'); },
                 'js_vexel_AnimationCache_getAnimation : Invalid Native Object');
    assertThrows(function () { vx.AnimationCache.destroyInstance(1); },
                 'js_vexel_AnimationCache_destroyInstance : wrong number of arguments');
})();
