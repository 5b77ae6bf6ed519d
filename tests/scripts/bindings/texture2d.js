// vx.Texture2D: construction, text textures, formats and the failure paths of its wrappers.

(function constructedTextureHasNoGLTextureYet() {
    var t = new vx.Texture2D();
    assert(t instanceof vx.Texture2D);
    assertEq(t.__nativeObj, true);
    assertEq(t.getName(), 0);
    assertEq(t.getPixelsWide(), 0);
    assertEq(t.getPixelFormat(), 0, 'a new texture has the automatic format');
    assertEq(t.getStringForFormat(), null, 'the automatic format has no name');
    assertEq(t.getShaderProgram(), null);
    assertEq(t.getContentSize(), {width: 0, height: 0});
    assertEq(typeof t.getDescription(), 'string');
})();

(function constructorArgumentsReachTheScriptCtor() {
    var seen = null;
    vx.Texture2D.prototype._ctor = function () { seen = Array.prototype.slice.call(arguments); };
    var t = new vx.Texture2D(1, 2);
    delete vx.Texture2D.prototype._ctor;
    assertEq(seen, [1, 2]);
    assertEq(t.getName(), 0);
})();

(function textTextureWithThreeArgumentsIsCentredAndTopAligned() {
    var t = new vx.Texture2D();
    assertEq(t.initWithString('Hi', 'Arial', 20), true);
    assert(t.getName() > 0, 'a GL texture exists');
    assert(t.getPixelsWide() > 0 && t.getPixelsHigh() > 0);
    var size = t.getContentSizeInPixels();
    assertEq(size.width, t.getPixelsWide());
    assertEq(t.getStringForFormat() !== null, true, 'a text texture has a named format');
    var widths = [];
    [[], [{width: 0, height: 0}], [{width: 0, height: 0}, 1], [{width: 0, height: 0}, 1, 0]].forEach(function (extra) {
        var u = new vx.Texture2D();
        assertEq(u.initWithString.apply(u, ['Hi', 'Arial', 20].concat(extra)), true);
        widths.push(u.getPixelsWide());
    });
    assertEq(widths, [t.getPixelsWide(), t.getPixelsWide(), t.getPixelsWide(), t.getPixelsWide()],
             'the defaults are those of the longer forms');
    var d = new vx.Texture2D();
    assertEq(d.initWithString('Hi', {fontName: 'Arial', fontSize: 20}), true, 'the font-definition form');
})();

(function formsChosenByCountAndConversion() {
    var t = new vx.Texture2D();
    assertThrows(function () { t.initWithString('Hi', 'Arial', 'big'); },
                 'js_vexel_Texture2D_initWithString : wrong number of arguments');
    assertThrows(function () { t.initWithString('Hi'); }, 'js_vexel_Texture2D_initWithString : wrong number of arguments');
    assertEq(t.getBitsPerPixelForFormat(2), 32, 'RGBA8888');
    assertEq(t.getBitsPerPixelForFormat(4), 16, 'RGB565');
    assertEq(t.getBitsPerPixelForFormat(), 0, 'the automatic format of a new texture');
    assertThrows(function () { t.getBitsPerPixelForFormat(1, 2); },
                 'js_vexel_Texture2D_getBitsPerPixelForFormat : wrong number of arguments');
    assertThrows(function () { t.initWithImage(5); }, 'js_vexel_Texture2D_initWithImage : wrong number of arguments');
    assertThrows(function () { t.initWithImage({}); }, 'Invalid Native Object');
    assertEq(t.initWithImage(null), false, 'null passes a null image, which the texture refuses');
})();

(function mipmapRecordsHaveNoScriptForm() {
    var t = new vx.Texture2D();
    __bind.log(true);
    assertThrows(function () { t.initWithMipmaps(null, 1, 2, 3, 4); },
                 'js_vexel_Texture2D_initWithMipmaps : Error processing arguments');
    assert(__bind.log().indexOf('jsb: ERROR: File vexel/scripting/js-bindings/auto/jsb_vexel_auto.cpp: Line: ') === 0,
           'the failure is logged: ' + __bind.log());
    var touched = 0;
    var counting = {valueOf: function () { ++touched; return 1; }};
    assertThrows(function () { t.initWithMipmaps(null, counting, counting, counting, counting); }, 'Error processing arguments');
    assertEq(touched, 4, 'the four integers are still converted');
})();

(function numberArgumentsAndCounts() {
    var t = new vx.Texture2D();
    t.setMaxS('12');
    assertEq(t.getMaxS(), 12, 'a numeric string is a number');
    t.setMaxT(0.5);
    assertEq(t.getMaxT(), 0.5);
    ['abc', undefined, NaN, {}].forEach(function (bad) {
        assertThrows(function () { t.setMaxS(bad); }, 'js_vexel_Texture2D_setMaxS : Error processing arguments');
    });
    assertEq(t.getMaxS(), 12, 'a failed call changes nothing');
    __bind.log(true);
    assertThrows(function () { t.setMaxS(1, 2); }, 'js_vexel_Texture2D_setMaxS : wrong number of arguments: 2, was expecting 1');
    assertEq(__bind.log(), '', 'a wrong count is not logged');
    assertEq(vx.Texture2D.prototype.setMaxS.length, 1);
    assertEq(vx.Texture2D.prototype.initWithString.length, 2);
    assertEq(vx.Texture2D.prototype.initWithMipmaps.length, 5);
})();

(function thisMustBeALiveTexture() {
    assertThrows(function () { vx.Texture2D.prototype.getMaxS.call({}); },
                 'js_vexel_Texture2D_getMaxS : Invalid Native Object');
    assertThrows(function () { vx.Texture2D.prototype.getMaxS.call(new vx.Touch()); },
                 'js_vexel_Texture2D_getMaxS : Invalid Native Object', 'a native of another class is refused');
    var t = new vx.Texture2D();
    __bind.drain();
    assertThrows(function () { t.getName(); }, 'js_vexel_Texture2D_getName : Invalid Native Object',
                 'an unretained texture is gone after the frame');
})();

(function shaderProgramArguments() {
    var t = new vx.Texture2D();
    t.setShaderProgram(null);
    assertEq(t.getShaderProgram(), null);
    assertThrows(function () { t.setShaderProgram(new vx.Touch()); },
                 'js_vexel_Texture2D_setGLProgram : Error processing arguments', 'a touch is no program');
    assertThrows(function () { t.setShaderProgram({}); }, 'Invalid Native Object');
    assertThrows(function () { t.setShaderProgram(3); }, 'Error processing arguments');
})();

(function defaultAlphaPixelFormatIsStatic() {
    var before = vx.Texture2D.getDefaultAlphaPixelFormat();
    vx.Texture2D.setDefaultAlphaPixelFormat(8);
    assertEq(vx.Texture2D.getDefaultAlphaPixelFormat(), 8);
    vx.Texture2D.setDefaultAlphaPixelFormat(before);
    assertThrows(function () { vx.Texture2D.setDefaultAlphaPixelFormat(); },
                 'js_vexel_Texture2D_setDefaultAlphaPixelFormat : wrong number of arguments');
    assertThrows(function () { vx.Texture2D.setDefaultAlphaPixelFormat('x'); },
                 'js_vexel_Texture2D_setDefaultAlphaPixelFormat : Error processing arguments');
    assertEq(typeof vx.Texture2D.prototype.getDefaultAlphaPixelFormat, 'undefined', 'statics are on the class');
})();
