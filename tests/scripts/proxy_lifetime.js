// Each engine object has one script object, rooted while the native lives and dropped with it.

(function sameNativeGivesSameObject() {
    var a = new TestObject();
    assert(__isObjectValid(a), 'a live object is valid');
    assert(__test.again(a) === a, 'handing the native out again gives the same object');
    a.release();
})();

(function subclassHandedOutAsBaseGetsItsOwnClass() {
    var child = __test.makeChild();
    assert(child instanceof TestChild, 'the child keeps its own script class');
    assert(child instanceof TestObject, 'and inherits the base prototype');
    child.release();
})();

(function unboundClassGivesNull() {
    assertEq(__test.unbound(), null);
})();

(function destroyedNativeAnswersInvalidNativeObject() {
    var a = new TestObject();
    a.setPosition(1, 2);
    a.release();
    assert(!__isObjectValid(a), 'the object of a destroyed native is invalid');
    assertThrows(function () { a.setPosition(3, 4); }, 'js_test_TestObject_setPosition : Invalid Native Object');
    assertThrows(function () { a.getX.call({}); }, 'Invalid Native Object', 'a plain object has no native');
    assertThrows(function () { a.getX.call(5); }, 'Invalid Native Object', 'nor has a number');
})();

(function objectsKeptOnlyByTheirPairSurviveCompactingCollections() {
    for (var i = 0; i < 300; ++i) {
        var o = new TestObject();
        o.tag = i;
        o.setPosition(i, 0);
        __test.keep(o);
        o.release();
    }
    o = null;
    __test.gc(true);
    __test.gc(true);
    for (var j = 0; j < 300; ++j) {
        var again = __test.kept(j);
        assertEq(again.tag, j, 'the same script object after compaction');
        assertEq(again.getX(), j);
    }
    again = null;
    __test.dropKept();
})();

(function manyObjectsCreatedAndDroppedUnderCollections() {
    var keep = [];
    for (var i = 0; i < 3000; ++i) {
        var o = new TestObject();
        o.setPosition(i, -i);
        if (i % 3 === 0) {
            o.release();
            assertThrows(function () { o.getX(); }, 'Invalid Native Object');
        } else {
            keep.push(o);
        }
        if (i % 250 === 0) __test.gc(i % 500 === 0);
    }
    __test.gc(true);
    keep.forEach(function (obj) {
        assert(__isObjectValid(obj));
        assertEq(obj.getX(), -obj.getX.call(obj) * -1);
        obj.release();
    });
    keep = null;
    __test.gc(true);
    assertEq(__test.liveObjects(), 0, 'every native is gone');
    assertEq(__test.proxyCount(), 0, 'and every pair with it');
})();
