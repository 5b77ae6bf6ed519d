// File utilities, the property-list parser, console.log and the hand-made classes.

(function propertyLists() {
    var parser = vx.PlistParser.getInstance();
    assert(parser === vx.PlistParser.getInstance(), 'one parser');
    var plist = function (body) { return '<?xml version="1.0"?><plist version="1.0">' + body + '</plist>'; };
    assertEq(parser.parse(plist('<dict><key>a</key><string>b</string><key>n</key><integer>5</integer></dict>')),
             {a: 'b', n: 5});
    assertEq(parser.parse(plist('<array><true/><real>1.5</real><dict/></array>')), [true, 1.5, {}]);
    // Texts keep what they hold; dates and data are texts; integers are numbers.
    assertEq(parser.parse(plist('<dict><key>say "hi"</key><string>a\\b "c"</string></dict>')), {'say "hi"': 'a\\b "c"'});
    // Texts come back on one line: a line feed becomes a space, in keys as in values.
    assertEq(parser.parse(plist('<string>one\ntwo</string>')), 'one two');
    assertEq(parser.parse(plist('<dict><key>a\nb</key><string>c\n\nd</string></dict>')), {'a b': 'c  d'});
    // A dictionary is a plain object: what JSON makes of it keeps its entries.
    var parsed = parser.parse(plist('<dict><key>level</key><integer>3</integer><key>items</key>' +
                                    '<array><dict><key>id</key><string>x</string></dict></array></dict>'));
    assertEq([Array.isArray(parsed), Array.isArray(parsed.items), Array.isArray(parsed.items[0])], [false, true, false]);
    assertEq(JSON.parse(JSON.stringify(parsed)), {level: 3, items: [{id: 'x'}]});
    assertEq(parser.parse(plist('<dict><key>when</key><date>2020-01-02T03:04:05Z</date><key>n</key><integer>007</integer></dict>')),
             {when: '2020-01-02T03:04:05Z', n: 7});
    assertEq(parser.parse(plist('<dict><key>blob</key><data>AAEC</data><key>f</key><false/></dict>')),
             {blob: 'AAEC', f: false});
    assertThrows(function () { parser.parse('<plist><dict>'); }, 'js_PlistParser_parse : parse error');
    assertThrows(function () { parser.parse(plist('')); }, 'js_PlistParser_parse : parse error', 'no value');
    assertThrows(function () { parser.parse(); },
                 'js_PlistParser_parse : wrong number of arguments: 0, was expecting 1');
})();

(function searchPathsAndFiles() {
    var files = __core.fileUtils();
    // The setters are those of the generated class, which confine paths; the getters are these.
    var saved = files.getSearchPaths();
    assert(Array.isArray(saved) && saved.length > 0 && typeof saved[0] === 'string', 'the search paths');
    assert(Array.isArray(files.getSearchResolutionsOrder()));
    assertThrows(function () { files.getSearchPaths(1); }, 'wrong number of arguments: 1, was expecting 0');

    var bytes = files.getDataFromFile('support/assert.js');
    assert(bytes instanceof Uint8Array && bytes.length > 10, 'the bytes of a file');
    assertEq(String.fromCharCode(bytes[0], bytes[1]), '//');
    assertThrows(function () { files.getDataFromFile('missing.bin'); }, 'get file(missing.bin) data fails');
    assertEq(files.createDictionaryWithContentsOfFile('core_dict.plist'), {name: 'vexel', size: 3});
    assertEq(files.createDictionaryWithContentsOfFile('missing.plist'), {});
    // Scripts read only inside the places the engine gave them.
    assertThrows(function () { files.getDataFromFile('/etc/passwd'); }, 'get file(/etc/passwd) data fails');
    assertThrows(function () { files.getDataFromFile('../support/assert.js'); }, 'get file(../support/assert.js) data fails');
    assertEq(files.createDictionaryWithContentsOfFile('../bindings/core_dict.plist'), {});
    assertThrows(function () { vx.FileUtils.prototype.getSearchPaths.call({}); }, 'Invalid Native Object');
})();

(function consoleLog() {
    __bind.log(true);
    console.log(5);
    console.log('text');
    assertEq(__bind.log(true), '5\ntext\n');
    assertThrows(function () { console.log({}); }, 'js_console_log : Error processing arguments');
    assertThrows(function () { console.log(); }, 'js_console_log : wrong number of arguments');
})();

(function keyboardEvents() {
    globalThis.parseKeyCode = function (name) { return name === 'space' ? 32 : 0; };
    var event = new vx.EventKeyboard('space', true);
    assertEq(__core.keyboard(event), '32 pressed');
    assert(event instanceof vx.Event && event.__nativeObj === true);
    assertEq(__core.keyboard(new vx.EventKeyboard('other')), '0 released');
    globalThis.parseKeyCode = function () { return {}; };
    assertThrows(function () { new vx.EventKeyboard('x'); }, 'js_vexel_EventKeyboard_constructor : Error processing arguments');
})();

(function polygons() {
    jsb.PolygonInfo.prototype._ctor = function (tag) { this.tag = tag; };
    var info = new jsb.PolygonInfo('made');
    assertEq(info.tag, 'made', '_ctor ran with the arguments');
    assertEq([info.getArea(), info.getTriaglesCount(), info.getVertCount()], [0, 0, 0]);
    info.rect = {x: 1, y: 2, width: 3, height: 4};
    assertEq(info.rect, {x: 1, y: 2, width: 3, height: 4});
    info.filename = 'shape.png';
    assertEq(info.filename, 'shape.png');
    assertThrows(function () { info.getArea(1); },
                 'js_vexel_PolygonInfo_getArea : wrong number of arguments: 1, was expecting 0');
    assertThrows(function () { jsb.PolygonInfo.prototype.getVertCount.call({}); },
                 'js_vexel_PolygonInfo_getVertCount : Invalid Native Object');
    var image = __core.fixture('bindings/square.png');
    var generated = jsb.AutoPolygon.generatePolygon(image);
    assert(generated instanceof jsb.PolygonInfo);
    assert(generated.getVertCount() >= 3 && generated.getArea() > 0, 'an outline was traced');
    assert(jsb.AutoPolygon.generatePolygon(image, {x: 0, y: 0, width: 4, height: 4}, 1, 0.1) instanceof jsb.PolygonInfo);
    assertThrows(function () { jsb.AutoPolygon.generatePolygon(image, {x: 0, y: 0, width: 4, height: 4}, NaN); },
                 'js_vexel_AutoPolygon_generatePolygon : Error processing arguments');
    assertThrows(function () { jsb.AutoPolygon.generatePolygon(); },
                 'js_vexel_AutoPolygon_generatePolygon : wrong number of arguments');
    assert(new jsb.AutoPolygon(image).__nativeObj);
    for (var i = 0; i < 50; ++i) new jsb.PolygonInfo();
    __bind.gc();
})();
