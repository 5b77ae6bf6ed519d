// What the script host registers, as the fuzzer's table reads it (vexel-script-fuzz --dump-api):
// every class (a function whose prototype holds methods), with its script parent, its own methods
// and statics and their declared lengths, and every plain object that holds functions ("gl", "cp",
// "sys.localStorage") with its functions. Lines:
//   C <path> <parent path or -> <n: a node class, r: a bound class, p: plain script>
//   M <path> <name> <length>    S <path> <name> <length>    O <path>    F <path> <name> <length>
// Run in a fresh engine after the sample's prepare script, before any fuzz helper is defined.
__fz.result((function () {
    // The language's own globals, and the host's names that are not engine bindings.
    var standard = new Set(['undefined', 'globalThis', 'Boolean', 'JSON', 'Date', 'Math', 'Number', 'String', 'RegExp',
        'Error', 'InternalError', 'AggregateError', 'EvalError', 'RangeError', 'ReferenceError', 'SyntaxError',
        'TypeError', 'URIError', 'ArrayBuffer', 'Int8Array', 'Uint8Array', 'Int16Array', 'Uint16Array', 'Int32Array',
        'Uint32Array', 'Float32Array', 'Float64Array', 'Uint8ClampedArray', 'BigInt64Array', 'BigUint64Array',
        'BigInt', 'Proxy', 'WeakMap', 'Map', 'DataView', 'Symbol', 'Intl', 'WeakSet', 'Promise', 'WebAssembly', 'NaN',
        'Infinity', 'isNaN', 'isFinite', 'parseFloat', 'parseInt', 'escape', 'unescape', 'decodeURI', 'encodeURI',
        'decodeURIComponent', 'encodeURIComponent', 'Function', 'Object', 'eval', 'Reflect', 'Array', 'Set',
        'SharedArrayBuffer', 'Atomics', 'WeakRef', 'FinalizationRegistry', '__fz']);
    var lines = [];
    var classes = new Map(); // constructor -> path
    var objects = new Set();
    var Node = globalThis.vx && vx.Node;

    function functionsOf(object) {
        var names = [];
        var own;
        try { own = Object.getOwnPropertyNames(object); } catch (e) { return names; }
        for (var name of own) {
            var d = Object.getOwnPropertyDescriptor(object, name);
            if (d && typeof d.value === 'function' && name !== 'constructor' && /^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name))
                names.push(name);
        }
        return names.sort();
    }

    function isClass(f) {
        if (typeof f !== 'function' || !f.prototype || typeof f.prototype !== 'object') return false;
        return functionsOf(f.prototype).length > 0 || Object.getPrototypeOf(f.prototype) !== Object.prototype;
    }

    // Classes and objects first, then their members, so that a parent's path is known.
    function walk(path, value, depth) {
        if (depth > 3 || value === null || (typeof value !== 'object' && typeof value !== 'function')) return;
        if (classes.has(value) || objects.has(value)) return;
        if (isClass(value)) {
            classes.set(value, path);
        } else if (typeof value === 'object') {
            objects.add(value);
            lines.push({object: value, path: path});
        } else {
            return;
        }
        var own;
        try { own = Object.getOwnPropertyNames(value); } catch (e) { return; }
        for (var name of own.sort()) {
            if (!/^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) || name === 'prototype' || name === 'constructor') continue;
            var d = Object.getOwnPropertyDescriptor(value, name);
            if (!d || !('value' in d)) continue;
            var v = d.value;
            if (isClass(v) || (v && typeof v === 'object' && !Array.isArray(v) && !ArrayBuffer.isView(v)))
                walk(path + '.' + name, v, depth + 1);
        }
    }
    for (var name of Object.getOwnPropertyNames(globalThis).sort()) {
        if (standard.has(name)) continue;
        var d = Object.getOwnPropertyDescriptor(globalThis, name);
        if (d && 'value' in d && (isClass(d.value) || (d.value && typeof d.value === 'object'))) walk(name, d.value, 0);
    }
    var out = [];
    var globalFunctions = functionsOf(globalThis).filter(function (n) { return !standard.has(n) && !isClass(globalThis[n]); });
    out.push('O globalThis');
    for (var f of globalFunctions) out.push('F globalThis ' + f + ' ' + globalThis[f].length);
    classes.forEach(function (path, C) {
        // A parent no name reaches (a class registered under a name a later one took over) lends
        // its methods to the class: they are the class's own for the table.
        var own = functionsOf(C.prototype);
        var parent = Object.getPrototypeOf(C.prototype);
        while (parent && parent !== Object.prototype && !classes.has(parent.constructor)) {
            for (var hidden of functionsOf(parent)) {
                if (own.indexOf(hidden) < 0) own.push(hidden);
            }
            parent = Object.getPrototypeOf(parent);
        }
        var parentPath = parent && classes.get(parent.constructor);
        var bound = false;
        try { bound = Node !== undefined && C.prototype instanceof Node || C === Node; } catch (e) {}
        // A class the script host registered: its methods are native functions.
        var native = functionsOf(C.prototype).concat(functionsOf(C)).some(function (n) {
            var fn = C.prototype[n] || C[n];
            return typeof fn === 'function' && /\[native code\]/.test(Function.prototype.toString.call(fn));
        });
        out.push('C ' + path + ' ' + (parentPath || '-') + ' ' + (bound ? 'n' : native ? 'r' : 'p'));
        for (var m of own.sort()) out.push('M ' + path + ' ' + m + ' ' + C.prototype[m].length);
        for (var s of functionsOf(C)) {
            if (s !== 'extend') out.push('S ' + path + ' ' + s + ' ' + C[s].length);
        }
    });
    for (var entry of lines) {
        var fns = functionsOf(entry.object);
        if (!fns.length) continue;
        out.push('O ' + entry.path);
        for (var g of fns) out.push('F ' + entry.path + ' ' + g + ' ' + entry.object[g].length);
    }
    return out.join('\n') + '\n';
})());
__fz.done();
