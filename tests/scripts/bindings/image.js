// vx.Image: loading, the queries, saving under the writable folder and the wrappers without a
// script form.

(function emptyImageAnswersTheEngineDefaults() {
    var i = new vx.Image();
    assertEq([i.getWidth(), i.getHeight(), i.getDataLen(), i.getNumberOfMipmaps()], [0, 0, 0, 0]);
    assertEq(i.hasPremultipliedAlpha(), true);
    assertEq(i.isCompressed(), false);
    assertEq(typeof i.getFileType(), 'number');
    assertEq(typeof i.getRenderFormat(), 'number');
})();

(function loadedImageAnswersItsSizeAndFormat() {
    var i = new vx.Image();
    assertEq(i.initWithImageFile('quads.png'), true);
    assertEq([i.getWidth(), i.getHeight(), i.getDataLen()], [8, 8, 256]);
    assertEq(i.getRenderFormat(), 2, 'RGBA8888');
    assertEq(i.getBitPerPixel(), 32);
    assertEq(i.hasAlpha(), true);
    assertEq(__probe.imagePixel(i, 0, 0), [255, 0, 0, 255]);
    assertEq(i.getData(), null, 'the pixels stay native');
    assertEq(i.getMipmaps(), null);
    assertEq(new vx.Image().initWithImageFile('no-such-file.png'), false);
    assertThrows(function () { i.initWithImageFile(); }, 'js_vexel_Image_initWithImageFile : wrong number of arguments: 0, was expecting 1');
})();

(function savedFilesGoToTheWritableFolder() {
    var i = new vx.Image();
    i.initWithImageFile('quads.png');
    assertEq(i.saveToFile('saved-rgb.png'), true);
    assertEq(i.saveToFile('saved-rgba.png', false), true);
    assertEq(i.saveToFile('saved.jpg', false), true);
    var rgb = new vx.Image(), rgba = new vx.Image(), jpg = new vx.Image();
    assertEq(rgb.initWithImageFile(__probe.writable + 'saved-rgb.png'), true);
    assertEq(rgb.hasAlpha(), false, 'one argument saves without alpha');
    assertEq(rgba.initWithImageFile(__probe.writable + 'saved-rgba.png'), true);
    assertEq(rgba.hasAlpha(), true, 'false keeps the alpha of a ".png"');
    assertEq(__probe.imagePixel(rgba, 7, 7), [255, 255, 255, 255]);
    assertEq(jpg.initWithImageFile(__probe.writable + 'saved.jpg'), true);
    assertEq(jpg.hasAlpha(), false, 'JPEG has no alpha');
    // An upper-case ".PNG" is a PNG: without alpha by default, with it when asked.
    assertEq(i.saveToFile('SHOUTED.PNG'), true);
    assertEq(i.saveToFile('ALPHA.PNG', false), true);
    var shouted = new vx.Image(), alpha = new vx.Image();
    assertEq(shouted.initWithImageFile(__probe.writable + 'SHOUTED.PNG'), true);
    assertEq([shouted.getFileType(), shouted.hasAlpha(), shouted.getBitPerPixel()], [1, false, 24], 'a PNG without alpha');
    assertEq(alpha.initWithImageFile(__probe.writable + 'ALPHA.PNG'), true);
    assertEq([alpha.getFileType(), alpha.hasAlpha()], [1, true]);
    ['', '/tmp/escape.png', '../escape.png', 'sub/../../escape.png'].forEach(function (name) {
        assertEq(i.saveToFile(name), false, 'refused: "' + name + '"');
    });
    assertEq(__probe.fileExists(__probe.writable + '../escape.png'), false);
    // A full path is taken when it names a file inside the writable folder.
    assertEq(i.saveToFile(__probe.writable + 'full-path.png'), true);
    assertEq(new vx.Image().initWithImageFile(__probe.writable + 'full-path.png'), true);
    assertEq(i.saveToFile(__probe.writable + '../full-escape.png'), false);
    assertEq(__probe.fileExists(__probe.writable + '../full-escape.png'), false);
    assertEq(new vx.Image().saveToFile('empty.png'), false, 'an empty image has nothing to save');
    assertThrows(function () { i.saveToFile(); }, 'js_vexel_Image_saveToFile : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { i.saveToFile(null); }, 'js_vexel_Image_saveToFile : Error processing arguments');
})();

(function rawDataHasNoScriptForm() {
    var i = new vx.Image();
    assertThrows(function () { i.initWithRawData(1, 2, 3, 4, 5); }, 'js_vexel_Image_initWithRawData : Error processing arguments');
    assertThrows(function () { i.initWithRawData(1, 2, 3, 4, 5, true); }, 'js_vexel_Image_initWithRawData : Error processing arguments');
    assertThrows(function () { i.initWithRawData(1, 2, 3, 4); },
                 'js_vexel_Image_initWithRawData : wrong number of arguments: 4, was expecting 5');
    assertEq(vx.Image.prototype.initWithRawData.length, 5);
    vx.Image.setPVRImagesHavePremultipliedAlpha(false);
    assertThrows(function () { vx.Image.setPVRImagesHavePremultipliedAlpha(true, 1); },
                 'js_vexel_Image_setPVRImagesHavePremultipliedAlpha : wrong number of arguments');
})();
