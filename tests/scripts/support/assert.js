// The assertion helper of the script tests: a failed check throws, and the host reports the error.

function fail(message) {
    throw new Error('assertion failed: ' + message);
}

function assert(condition, message) {
    if (!condition) fail(message || 'expected a true value');
}

function same(a, b) {
    if (typeof a === 'number' && typeof b === 'number' && isNaN(a) && isNaN(b)) return true;
    if (a && b && typeof a === 'object' && typeof b === 'object') {
        var keys = Object.keys(a);
        if (keys.length !== Object.keys(b).length) return false;
        for (var i = 0; i < keys.length; ++i) {
            if (!same(a[keys[i]], b[keys[i]])) return false;
        }
        return true;
    }
    return a === b;
}

function assertEq(actual, expected, message) {
    if (!same(actual, expected)) {
        fail((message ? message + ': ' : '') + 'got ' + JSON.stringify(actual) + ', expected ' +
             JSON.stringify(expected));
    }
}

// Runs fn, which must throw an error whose message contains the text.
function assertThrows(fn, text, message) {
    try {
        fn();
    } catch (e) {
        var got = String(e && e.message !== undefined ? e.message : e);
        if (text !== undefined && got.indexOf(text) < 0) {
            fail((message ? message + ': ' : '') + 'threw "' + got + '", expected "' + text + '"');
        }
        return;
    }
    fail((message ? message + ': ' : '') + 'did not throw');
}
