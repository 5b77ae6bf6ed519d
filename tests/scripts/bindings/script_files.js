// Files that scripts name to the engine's loaders follow the rule of the file-utility bindings:
// relative names without "..", or absolute paths inside the writable path or a search path.

(function loadersRefuseNamesOutsideTheScriptsPlaces() {
    var here = vx.FileUtils.getInstance().fullPathForFilename('misuse.js');
    assert(here.indexOf('/scripts/bindings/misuse.js') > 0, here);
    var outsideImage = here.replace('/scripts/bindings/misuse.js', '/fixtures/images/palette-trns.png');
    var climbingImage = '../../fixtures/images/palette-trns.png';
    var outsidePlist = here.replace('/scripts/bindings/misuse.js', '/fixtures/extensions/VXControlColourPickerSpriteSheet.plist');
    var cache = vx.Director.getInstance().getTextureCache();
    var cases = [
        ['TextureCache', function (name) { return cache.addImage(name); }, [outsideImage, climbingImage]],
        ['ParticleSystem', function (name) { return vx.ParticleSystem.create(name); }, [outsidePlist, '../../fixtures/extensions/VXControlColourPickerSpriteSheet.plist']],
        ['Material', function (name) { return vx.Material.createWithFilename(name); }, [outsidePlist, '../x.material']],
        ['GLProgram', function (name) { return vx.GLProgram.createWithFilenames(name, 'x.fsh'); }, [outsideImage, '../x.vsh']],
        ['CameraBackgroundSkyBoxBrush', function (name) {
            return vx.CameraBackgroundBrush.createSkyboxBrush(name, name, name, name, name, name);
        }, [outsideImage, climbingImage]],
        ['CameraBackgroundSkyBoxBrush', function (name) {
            return vx.CameraBackgroundSkyBoxBrush.create(name, name, name, name, name, name);
        }, [outsideImage]],
    ];
    cases.forEach(function (c) {
        c[2].forEach(function (name) {
            __bind.log(true);
            assertEq(c[1](name), null, c[0] + ' ' + name);
            var log = __bind.log(true);
            assert(log.indexOf(c[0] + ': scripts may not read "' + name + '"') >= 0, c[0] + ' ' + name + ': ' + log);
        });
    });
    var program = new vx.GLProgram();
    assertEq(program.init(outsideImage, outsideImage), false, 'init refuses too');
    var system = new vx.ParticleSystem();
    assertEq(system.initWithFile(outsidePlist), false, 'initWithFile refuses too');
    assert(cache.addImage('red.png') instanceof vx.Texture2D, 'a relative name still loads');
})();

(function aSkyBoxOfFilesThatDoNotDecodeIsNull() {
    __bind.log(true);
    // The script files exist in a search path but are no images.
    assertEq(vx.CameraBackgroundBrush.createSkyboxBrush('misuse.js', 'misuse.js', 'misuse.js', 'misuse.js',
                                                        'misuse.js', 'misuse.js'), null);
    assert(__bind.log(true).indexOf('cannot be read') >= 0, 'logged');
    var red = 'red.png';
    assert(vx.CameraBackgroundBrush.createSkyboxBrush(red, red, red, red, red, red) !== null, 'images decode');
})();

(function aScriptThatCannotBeReadDoesNotRun() {
    // A folder named like a script has no source: it is refused, not run as an empty script.
    var files = vx.FileUtils.getInstance();
    assertEq(files.createDirectory(files.getWritablePath() + 'folder.js'), true);
    __bind.log(true);
    assertThrows(function () { require('folder.js'); }, 'folder.js could not be run');
    var log = __bind.log(true);
    assertEq(log.split('folder.js could not be read').length - 1, 1, log);
    files.writeStringToFile('', files.getWritablePath() + 'empty.js');
    require('empty.js');
    assertEq(__bind.log(true), '', 'an empty script runs, and says nothing');
})();
