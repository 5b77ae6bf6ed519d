// Calls every bound function with wrong, missing, null, huge and dead-object arguments. The names
// are found at run time: the functions of the namespaces below and of the global object, and of
// every class among them its static functions, its prototype's functions and accessors and its
// constructor. Each function is called with every argument set, on a live object of its class, on a
// dead one (its native released), on a plain object and on the prototype. Order is fixed (sorted
// names), nothing random. The script only has to come through: a failure is an exception the script
// could catch, never a failure without one (which would end the script past its catch and finally),
// a crash or a hang.

(function fuzzEveryBinding() {
    // Calls that legitimately end or restart the run, or that break the script's own contract
    // with the engine, and are not made:
    var skip = {
        '__restartVM': 'restarts the script engine under the running script',
        'Director.end': 'ends the director',
        'Director.restart': 'restarts the director and the script engine at the next frame',
        'Director.mainLoop': 'runs a whole frame from inside a script call',
        // Manual reference counting is the script's own business: an unbalanced release frees a
        // native that the autorelease pool still holds.
        'retain': 'manual reference counting',
        'release': 'manual reference counting',
        'autorelease': 'manual reference counting'
    };
    var skippedClass = function (name) {
        return skip.hasOwnProperty(name);
    };
    var skipped = function (owner, name) {
        return skip.hasOwnProperty(name) || skip.hasOwnProperty(owner + '.' + name);
    };

    var huge = [];
    huge.length = 4294967295;
    // Read as a number or text it is short: the language's own join of 2^32 holes takes minutes,
    // whoever asks for it.
    huge.toString = function () { return 'huge'; };
    var isNative = function (f) {
        return typeof f === 'function' && /\[native code\]/.test(Function.prototype.toString.call(f));
    };
    // A node whose native is gone while its script object lives on.
    var deadNode = function () {
        var node = vx.Node.create();
        __bind.drain();
        return node;
    };
    var dead = deadNode();
    var argumentSets = function () {
        return [[], [null], [undefined], [{}], [-1], [1e10], [NaN], ['../../etc/passwd'], [huge], [dead],
                [function () {}], [dead, dead], [huge, huge], [-1, -1, -1, -1],
                [1, 'a', null, {}, [], -1, 1e10, NaN, undefined, true, dead, huge]];
    };
    var calls = 0;
    var call = function (label, f, self, args, quiet) {
        if (!quiet) __fuzz.note(label);
        ++calls;
        return __fuzz.call(f, self, args);
    };
    var callAll = function (label, f, self) {
        __fuzz.note(label);
        argumentSets().forEach(function (args) { call(label, f, self, args, true); });
    };
    var construct = function (label, C, args) {
        __fuzz.note('new ' + label + ' (' + args.length + ' arguments)');
        return __fuzz.construct(C, args);
    };
    var ownNames = function (object) {
        try {
            return Object.getOwnPropertyNames(object).sort();
        } catch (e) {
            return [];
        }
    };
    var descriptor = function (object, name) {
        try {
            return Object.getOwnPropertyDescriptor(object, name);
        } catch (e) {
            return undefined;
        }
    };
    var isClass = function (f) {
        return isNative(f) && f.prototype && typeof f.prototype === 'object' &&
               ownNames(f.prototype).some(function (n) { return n !== 'constructor'; });
    };

    // A live object of the class: made with new, else by a create without arguments.
    var liveInstance = function (label, C) {
        var made = construct(label, C, []);
        if (made && typeof made === 'object') return made;
        if (isNative(C.create)) made = call(label + '.create', C.create, C, []);
        return made && typeof made === 'object' ? made : undefined;
    };

    var fuzzMembers = function (label, object, receivers) {
        ownNames(object).forEach(function (name) {
            if (name === 'constructor' || name === 'prototype' || skipped(label, name)) return;
            var d = descriptor(object, name);
            if (!d) return;
            receivers.forEach(function (receiver) {
                if (isNative(d.get)) call(label + '.' + name + ' get', d.get, receiver, []);
                if (isNative(d.set)) callAll(label + '.' + name + ' set', d.set, receiver);
                if (isNative(d.value)) callAll(label + '.' + name, d.value, receiver);
            });
        });
    };

    var fuzzClass = function (label, C) {
        argumentSets().forEach(function (args) { construct(label, C, args); });
        fuzzMembers(label, C, [C]);
        var live = liveInstance(label, C);
        var receivers = [C.prototype, {}];
        if (live) receivers.unshift(live);
        fuzzMembers(label, C.prototype, receivers);
        if (!live) return;
        // The same object once its native is gone (made of the class again: the calls above may have
        // changed what the first one is).
        var doomed = liveInstance(label, C);
        __bind.drain();
        if (doomed) fuzzMembers(label, C.prototype, [doomed]);
    };

    // The language's own globals are not bindings.
    var standard = ['AggregateError', 'Array', 'ArrayBuffer', 'Atomics', 'BigInt', 'BigInt64Array', 'BigUint64Array',
                    'Boolean', 'DataView', 'Date', 'Error', 'EvalError', 'FinalizationRegistry', 'Float32Array',
                    'Float64Array', 'Function', 'Infinity', 'Int16Array', 'Int32Array', 'Int8Array', 'InternalError',
                    'Intl', 'JSON', 'Map', 'Math', 'NaN', 'Number', 'Object', 'Promise', 'Proxy', 'RangeError',
                    'ReferenceError', 'Reflect', 'RegExp', 'Set', 'SharedArrayBuffer', 'String', 'Symbol',
                    'SyntaxError', 'TypeError', 'URIError', 'Uint16Array', 'Uint32Array', 'Uint8Array',
                    'Uint8ClampedArray', 'WeakMap', 'WeakRef', 'WeakSet', 'WebAssembly', 'decodeURI',
                    'decodeURIComponent', 'encodeURI', 'encodeURIComponent', 'escape', 'eval', 'globalThis',
                    'isFinite', 'isNaN', 'parseFloat', 'parseInt', 'undefined', 'unescape', 'uneval'];
    var seen = [];
    var fuzzNamespace = function (label, ns) {
        if (!ns || seen.indexOf(ns) >= 0) return;
        seen.push(ns);
        ownNames(ns).forEach(function (name) {
            if (skipped(label, name) || (label === 'global' && standard.indexOf(name) >= 0)) return;
            var d = descriptor(ns, name);
            if (!d) return;
            var value = d.value;
            if (isClass(value)) {
                if (!skippedClass(name, value)) fuzzClass(name, value);
            } else if (isNative(value)) {
                callAll(label + '.' + name, value, ns);
            } else if (value && typeof value === 'object' && label !== 'global' && !Array.isArray(value)) {
                fuzzNamespace(label + '.' + name, value);
            }
            __bind.tick(1);
        });
    };

    var namespaces = ['vx', 'vxui', 'vxs', 'sp', 'jsb', 'sys', 'console', '__jsc__'];
    namespaces.forEach(function (name) { fuzzNamespace(name, globalThis[name]); });
    fuzzNamespace('global', globalThis);
    // A few frames with whatever the calls scheduled, then every dead object collected.
    __bind.tick(3);
    __bind.drain();
    __bind.gc();
    __fuzz.note(calls + ' calls');
    assert(calls > 10000, 'the fuzz reached the bindings: ' + calls + ' calls');
    assertEq(__fuzz.silent(), '', 'failed without an exception the script could catch');
})();
