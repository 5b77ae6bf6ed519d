// sys.localStorage keeps text items in "jsb.sqlite" of the writable path.

(function itemsInAndOut() {
    sys.localStorage.clear();
    assertEq(sys.localStorage.getItem('never set'), null);
    sys.localStorage.setItem('level', 'three');
    assertEq(sys.localStorage.getItem('level'), 'three');
    sys.localStorage.setItem('level', 'four');
    assertEq(sys.localStorage.getItem('level'), 'four', 'a second set replaces the first');
    sys.localStorage.setItem('score', 12.5);
    assertEq(sys.localStorage.getItem('score'), '12.5', 'numbers are stored as their text');
    sys.localStorage.setItem('empty', '');
    assertEq(sys.localStorage.getItem('empty'), '');
    sys.localStorage.setItem("it's", "a 'quoted'; DROP TABLE data; --");
    assertEq(sys.localStorage.getItem("it's"), "a 'quoted'; DROP TABLE data; --");
    sys.localStorage.removeItem('level');
    assertEq(sys.localStorage.getItem('level'), null);
})();

(function anyStringComesBackAsItWasStored() {
    var storage = sys.localStorage;
    storage.setItem('a\0b', 'one');
    storage.setItem('a\0c', 'two');
    assertEq([storage.getItem('a\0b'), storage.getItem('a\0c'), storage.getItem('a')], ['one', 'two', null],
             'keys that differ after a zero character');
    // Zero characters, lone surrogates of either kind and in either order, a pair outside the
    // first plane, and the replacement character that a lone surrogate is not.
    var strings = ['x\0y', '\0', '\uD800', 'a\uDC00b', '\uDC00\uD800', '\uD83D\uDE00 ok', 'caf\u00E9 \u20AC', '\uFFFD',
                   '\uDBFF\uDFFF', ''];
    strings.forEach(function (text, i) {
        storage.setItem('value ' + i, text);
        storage.setItem(text, 'key ' + i);
    });
    strings.forEach(function (text, i) {
        assertEq(storage.getItem('value ' + i), text, 'value ' + i);
        assertEq(storage.getItem(text), 'key ' + i, 'key ' + i);
    });
    storage.removeItem('\uD800');
    assertEq([storage.getItem('\uD800'), storage.getItem('\uFFFD')], [null, 'key 7'], 'only that key went');
})();

(function errorsStoreNothing() {
    assertThrows(function () { sys.localStorage.setItem('only a key'); }, 'Invalid number of arguments');
    assertEq(sys.localStorage.getItem('only a key'), null);
    assertThrows(function () { sys.localStorage.setItem('flag', true); }, 'Error processing arguments');
    assertEq(sys.localStorage.getItem('flag'), null);
    assertThrows(function () { sys.localStorage.getItem(null); }, 'Error processing arguments');
    assertThrows(function () { sys.localStorage.clear(1); }, 'Invalid number of arguments');
})();

(function theLastScriptErrorLivesThereToo() {
    __test.evalString('throw new Error("kept")');
    assert(sys.localStorage.getItem('js_error').indexOf('Error: kept') >= 0);
    sys.localStorage.clear();
    assertEq(sys.localStorage.getItem('js_error'), null);
})();

(function itemsPastTheirLimitAreRefusedAndStoreNothing() {
    var storage = sys.localStorage;
    var mb = 'x'.repeat(1 << 20);
    var within = mb.repeat(15);
    storage.setItem('within', within);
    assertEq(storage.getItem('within').length, within.length, 'fifteen megabytes are kept');
    storage.setItem('too long', mb.repeat(17));
    assertEq(storage.getItem('too long'), null, 'seventeen characters of a megabyte each are refused before their copy');
    // A value of few characters but many bytes: 6 million three-byte characters are 18 MB of UTF-8.
    storage.setItem('many bytes', '\u20AC'.repeat(6 << 20));
    assertEq(storage.getItem('many bytes'), null, 'refused by its bytes');
    storage.setItem('within', 'small again');
    assertEq(storage.getItem('within'), 'small again', 'an item refused changes nothing');
    storage.removeItem('within');
})();
