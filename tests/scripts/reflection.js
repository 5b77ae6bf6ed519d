// jsb.reflection: scripts call the registered class methods of the platform by name.

var jsb = jsb || {};
jsb.reflection = new JavaScriptObjCBridge();

function callFails(code, fn) {
    assertThrows(fn, 'js_vexel_JSObjCBridge : call result code: ' + code);
}

(function results() {
    assertEq(jsb.reflection.__nativeObj, true);
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'answer'), 42);
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'nothing'), null, 'no return value gives null');
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'dictionary'), null);
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'describe'), '<TestAdapter: 0x1>');
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'half'), 0.5);
})();

(function arguments() {
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'echo:', 'abc'), 'abc',
             'a string reaches an object parameter as a platform string');
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'echo:', 16777217), 16777216,
             'numbers travel as single-precision floats');
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'negate:', true), false,
             'a boolean reaches a boolean parameter');
    assertEq(jsb.reflection.callStaticMethod('TestAdapter', 'kinds:and:', null, 'x'), 'nil,string',
             'a null argument keeps its place');
})();

(function errors() {
    callFails(-5, function () { jsb.reflection.callStaticMethod('NoSuchClass', 'answer'); });
    callFails(-3, function () { jsb.reflection.callStaticMethod('TestAdapter', 'noSuchMethod'); });
    // A name that is not a string is the empty name: no class, no method of that name.
    [5, null, undefined, {}, true].forEach(function (name) {
        callFails(-5, function () { jsb.reflection.callStaticMethod(name, 'answer'); });
        callFails(-3, function () { jsb.reflection.callStaticMethod('TestAdapter', name); });
    });
    callFails(-5, function () { jsb.reflection.callStaticMethod('', 'answer'); });
    callFails(-1, function () { jsb.reflection.callStaticMethod('TestAdapter', 'echo:', {}); });
    callFails(-1, function () { jsb.reflection.callStaticMethod('TestAdapter', 'echo:', 'a', 'b'); });
    callFails(-1, function () { jsb.reflection.callStaticMethod('TestAdapter', 'negate:', 'not a boolean'); });
    callFails(-1, function () { jsb.reflection.callStaticMethod('TestAdapter', 'wide'); });
    callFails(-4, function () { jsb.reflection.callStaticMethod('TestAdapter', 'thrower'); });
    assertEq(__test.adapterCalls(), 10, 'no call that failed its checks reached the method');
    assertThrows(function () { jsb.reflection.callStaticMethod.call({}, 'TestAdapter', 'answer'); },
                 'Invalid object call for function callStaticMethod');
})();
