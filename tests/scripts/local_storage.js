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
