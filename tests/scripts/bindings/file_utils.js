// vx.FileUtils. The writable folder holds "up", a link to the folder above it.

var files = vx.FileUtils.getInstance();
var root = files.getWritablePath();

(function oneObjectAndItsPaths() {
    assert(files === vx.FileUtils.getInstance(), 'one script object');
    assertThrows(function () { vx.FileUtils.getInstance(1); }, 'js_vexel_FileUtils_getInstance : wrong number of arguments');
    assertEq([files.fullPathForFilename(''), files.fullPathForFilename('/abs/x.png')], ['', '/abs/x.png']);
    var assertJs = files.fullPathForFilename('support/assert.js');
    assert(/\/support\/assert\.js$/.test(assertJs), 'a relative name is found in the search paths: ' + assertJs);
    assertEq(files.fullPathFromRelativeFile('b.png', '/x/y/a.plist'), '/x/y/b.png');
    assertEq([files.isAbsolutePath('/a'), files.isAbsolutePath('a'), files.getFileExtension('A/B.PNG'),
              files.getFileExtension('none')], [true, false, '.png', '']);
    assertEq(files.getSuitableFOpen('/a b'), '/a b');
    files.setPopupNotify(false);
    assertEq(files.isPopupNotify(), false);
    files.setPopupNotify(true);
    assertEq(files.isPopupNotify(), true);
})();

(function searchPathsAndOrders() {
    var before = files.getSearchPaths();
    assert(before !== files.getSearchPaths(), 'a new array on every call');
    files.addSearchPath(root + 'front', true);
    assertEq(files.getSearchPaths()[0], root + 'front/');
    files.addSearchPath('back');
    var paths = files.getSearchPaths();
    assert(/back\/$/.test(paths[paths.length - 1]), 'appended and made a folder: ' + paths[paths.length - 1]);
    assertThrows(function () { files.addSearchPath(); },
                 'js_vexel_FileUtils_addSearchPath : wrong number of arguments: 0, was expecting 1');

    files.setSearchPaths(before);
    assertEq(files.getSearchPaths(), before);
    assertThrows(function () { files.setSearchPaths('a/'); }, 'Object must be an array');
    assertThrows(function () { files.setSearchPaths(); }, 'wrong number of arguments: 0, was expecting 1');
    assertEq(files.getSearchPaths(), before, 'failed calls change nothing');
    // A list holding other values keeps its texts.
    files.setSearchPaths([root + 'a', 3, null].concat(before));
    assertEq(files.getSearchPaths(), [root + 'a/'].concat(before));
    var long = [];
    long.length = 4294967295;
    assertThrows(function () { files.setSearchPaths(long); }, 'array length 4294967295 is beyond');
    assertEq(files.getSearchPaths(), [root + 'a/'].concat(before));
    files.setSearchPaths(before);
    assertEq(files.getSearchPaths(), before);
    // Functions of the engine's one object, kept out of enumerations of its prototype.
    assertEq(['getSearchPaths', 'setSearchPaths', 'getSearchResolutionsOrder', 'setSearchResolutionsOrder'].filter(
        function (name) { return Object.keys(vx.FileUtils.prototype).indexOf(name) >= 0; }), []);

    files.addSearchResolutionsOrder('hd', true);
    assertEq(files.getSearchResolutionsOrder()[0], 'hd/');
    files.setSearchResolutionsOrder(['sd']);
    assertEq(files.getSearchResolutionsOrder()[0], 'sd/');
    files.setSearchResolutionsOrder(['']);
    files.purgeCachedEntries();
    assert(files.fullPathForFilename('support/assert.js').length > 0);
})();

(function readingAndWriting() {
    var dir = root + 'save/';
    assert(files.createDirectory(dir + 'deep/er/'), 'parents are made too');
    assert(files.isDirectoryExist(dir + 'deep/er/'));
    assert(files.writeStringToFile('h\u00e9llo', dir + 'a.txt'));
    assertEq([files.getStringFromFile(dir + 'a.txt'), files.getFileSize(dir + 'a.txt')], ['h\u00e9llo', '6']);
    assert(files.writeStringToFile('x', dir + 'a.txt'), 'a write replaces the file');
    assertEq(files.getStringFromFile(dir + 'a.txt'), 'x');
    assertEq([files.getFileSize(dir + 'none.txt'), files.getStringFromFile(dir + 'none.txt')], ['-1', '']);
    // Text comes back as it was written, zero characters and all.
    ['\0', 'a\0b\0', '\0\u00e9\uD83D\uDE00\0', 12.5].forEach(function (written) {
        assert(files.writeStringToFile(written, dir + 'whole.txt'), JSON.stringify(written));
        assertEq(files.getStringFromFile(dir + 'whole.txt'), String(written), JSON.stringify(written));
    });
    assertEq(files.getFileSize(dir + 'whole.txt'), '4');
    assert(files.writeStringToFile('a\uD800b', dir + 'whole.txt'));
    assertEq(files.getStringFromFile(dir + 'whole.txt'), 'a\uFFFDb', 'a lone surrogate has no UTF-8 form');
    assert(files.writeStringToFile('\uDE00', dir + 'whole.txt'));
    var bytes = files.getDataFromFile(dir + 'whole.txt');
    assertEq(Array.from(new Uint8Array(bytes)), [0xEF, 0xBF, 0xBD]);

    var map = {a: 1, b: {c: 'd'}, e: [1, true]};
    assert(files.writeToFile(map, dir + 'm.plist'));
    assertEq(files.getValueMapFromFile(dir + 'm.plist'), map);
    assert(files.writeValueMapToFile({z: 'y'}, dir + 'z.plist'));
    assertEq(files.getValueMapFromFile(dir + 'z.plist'), {z: 'y'});
    assertEq([files.writeToFile(map, dir + 'no/such/m.plist'), files.writeValueVectorToFile([], dir + 'no/such/v.plist'),
              files.writeStringToFile('x', dir + 'no/such/a.txt')], [false, false, false], 'failed writes say so');
    assert(files.writeToFile(null, dir + 'empty.plist'), 'null writes an empty dictionary');
    assertEq(files.getValueMapFromFile(dir + 'empty.plist'), {});
    assert(files.getStringFromFile(dir + 'empty.plist').indexOf('dict') >= 0);
    assert(files.writeValueVectorToFile([1, 'x', {k: false}], dir + 'v.plist'));
    assertEq(files.getValueVectorFromFile(dir + 'v.plist'), [1, 'x', {k: false}]);
    assertThrows(function () { files.writeValueVectorToFile({}, dir + 'w.plist'); },
                 'js_vexel_FileUtils_writeValueVectorToFile : Error processing arguments');
    assertEq([files.getValueMapFromFile(dir + 'v.plist'), files.getValueVectorFromFile(dir + 'm.plist'),
              files.getValueMapFromFile(dir + 'none.plist')], [{}, [], {}], 'the wrong kind of list is empty');

    var text = files.getStringFromFile(dir + 'm.plist');
    assertEq(files.getValueMapFromData(text, text.length), map, 'ASCII text: its length is its size in bytes');
    assertEq(files.getValueMapFromData(text, 0), {});
    assertEq(files.getValueMapFromData(text, text.length + 100000), map, 'a size past the text is cut to the text');
    assertEq(files.getValueMapFromData(text, -5), {});

    assert(files.renameFile(dir, 'a.txt', 'b.txt'));
    assertEq([files.isFileExist(dir + 'a.txt'), files.isFileExist(dir + 'b.txt')], [false, true]);
    assert(files.renameFile(dir + 'b.txt', dir + 'c.txt'));
    assert(files.isFileExist(dir + 'c.txt'));
    [[], [dir], [dir, 'c.txt', 'd.txt', 'e.txt'], [dir, {}, 'x']].forEach(function (args) {
        assertThrows(function () { files.renameFile.apply(files, args); },
                     'js_vexel_FileUtils_renameFile : wrong number of arguments', String(args.length));
    });
    assert(files.removeFile(dir + 'c.txt'));
    assert(!files.isFileExist(dir + 'c.txt'));
    assert(files.removeDirectory(dir), 'a folder is removed with what it holds');
    assert(!files.isDirectoryExist(dir));
})();

(function scriptsStayInsideTheirPlaces() {
    var up = root + 'up/';
    var outside = [root + '../escape.txt', up + 'escape.txt', '/tmp/vexel-script-escape.txt'];
    outside.forEach(function (path) {
        __bind.log(true);
        assertEq([files.writeStringToFile('x', path), files.writeToFile({}, path), files.writeValueMapToFile({}, path),
                  files.writeValueVectorToFile([], path), files.createDirectory(path + '.d/'),
                  files.removeFile(path), files.removeDirectory(path + '/'), files.renameFile(path, root + 'in.txt'),
                  files.renameFile(root + 'in.txt', path)], [false, false, false, false, false, false, false, false, false],
                 path);
        assert(__bind.log().indexOf('scripts may not') >= 0, 'refusals are logged');
    });
    assert(files.writeStringToFile('inside', root + 'in.txt'), 'the writable path itself is open');
    assertEq([files.renameFile(root, 'in.txt', '../out.txt'), files.isFileExist(root + 'in.txt')], [false, true]);
    assertEq([files.isFileExist(up + 'escape.txt'), files.isFileExist(up + 'writable/in.txt')], [false, true],
             'a link is followed to where it leads');

    assertEq([files.getStringFromFile('/etc/hostname'), files.isFileExist('/etc/passwd'), files.getFileSize('/etc/passwd'),
              files.fullPathForFilename('../bindings/sprite_frames.js'), files.getValueMapFromFile('/etc/passwd'),
              vx.Properties.createNonRefCounted('/etc/passwd')], ['', false, '-1', '', {}, null]);
    assert(files.getStringFromFile('support/assert.js').length > 0, 'relative names in the search paths are read');
    assert(files.getStringFromFile(root + 'in.txt') === 'inside', 'and files in the writable path');

    var paths = files.getSearchPaths();
    files.addSearchPath('/etc/');
    files.addSearchPath('../..');
    files.setSearchPaths(['ok/', '/usr/']);
    files.setDefaultResourceRootPath('/');
    files.setSearchResolutionsOrder(['../']);
    files.addSearchResolutionsOrder('../');
    assertEq(files.getSearchPaths(), paths, 'search paths stay inside the places scripts reach');
    assertEq(files.getSearchResolutionsOrder(), [''], 'resolution orders do not climb');
    files.addSearchPath(root + 'mods/');
    assertEq(files.getSearchPaths().length, paths.length + 1, 'a folder of the writable path can be searched');

    files.setWritablePath('/tmp/');
    files.setWritablePath(root + '../');
    assertEq(files.getWritablePath(), root, 'the writable path cannot widen');
    files.createDirectory(root + 'inner/');
    files.setWritablePath(root + 'inner/');
    assertEq(files.getWritablePath(), root + 'inner/', 'but it can narrow');
    assertEq([files.writeStringToFile('x', root + 'beside.txt'), files.writeStringToFile('x', root + '../beside.txt')],
             [true, false], 'writes stay in the engine\'s writable path');
    files.setWritablePath(root);
    assertEq(files.getWritablePath(), root, 'back to the engine\'s writable path');

    vx.FileUtils.setDelegate(files);
    assert(vx.FileUtils.getInstance() === files && files.getWritablePath() === root, 'the current object is kept');
    __bind.log(true);
    vx.FileUtils.setDelegate(null);
    assert(vx.FileUtils.getInstance() === files && files.getSearchPaths().length === paths.length + 1,
           'scripts cannot drop the file utilities');
    assert(__bind.log().indexOf('may not replace') >= 0);
    assertThrows(function () { vx.FileUtils.setDelegate(5); }, 'js_vexel_FileUtils_setDelegate : Error processing arguments');
    assertThrows(function () { vx.FileUtils.setDelegate({}); }, 'Invalid Native Object');
    assertThrows(function () { vx.FileUtils.setDelegate(); }, 'js_vexel_FileUtils_setDelegate : wrong number of arguments');
})();
