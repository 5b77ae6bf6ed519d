// The host's own globals.

(function queries() {
    assertEq(__getVersion(), 'vexel-3.8');
    assertEq(__getOS(), 'iOS');
    assertEq(__getPlatform(), 4);
    assertThrows(function () { __getOS(1); }, 'Invalid number of arguments in __getOS');
    assertThrows(function () { __getVersion(1); }, 'Invalid number of arguments in __getVersion');
    assertThrows(function () { __getPlatform(1); }, 'Invalid number of arguments in __getPlatform');
})();

(function objectValidity() {
    var a = new TestObject();
    assertEq(__isObjectValid(a), true);
    a.release();
    assertEq(__isObjectValid(a), false);
    assertEq(__isObjectValid({}), false);
    assertEq(__isObjectValid(5), false);
    assertThrows(function () { __isObjectValid(); }, 'Invalid number of arguments: 0. Expecting: 1');
})();

(function rootsFromScripts() {
    var before = __test.proxyCount();
    var held = new TestObject();
    held.tag = 'held';
    var index = __test.keep(held);
    held.release();
    __jsc__.addGCRootObject(__test.kept(index));
    held = null;
    __test.gc(true);
    assertEq(__test.kept(index).tag, 'held');
    __jsc__.removeGCRootObject(__test.kept(index));
    __test.dropKept();
    assertEq(__test.proxyCount(), before);
})();

(function cleaningAndLogging() {
    assertThrows(function () { __cleanScript(); }, 'Invalid number of arguments in JSB_cleanScript');
    assertThrows(function () { __cleanScript(''); }, 'Error js file in clean script');
    __cleanScript('support/assert.js');
    log('to the host log only');
    assertEq(__test.hostLog(), 'to the host log only');
    log(42);
    assertEq(__test.hostLog(), '42');
    forceGC();
    __jsc__.garbageCollect();
})();

(function requireAndExecuteScript() {
    assertThrows(function () { executeScript('support/assert.js', 'debugGlobal'); },
                 'Invalid global object: debugGlobal');
    assertEq(require(), undefined);
    assertEq(vxrequire('support/assert.js'), undefined);
})();

(function restartTakesNoArguments() {
    assertThrows(function () { __restartVM(1); }, 'wrong number of arguments');
})();
