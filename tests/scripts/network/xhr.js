// XMLHttpRequest against the HTTP peer: handler order, status and headers, bodies, response types,
// failures, time-outs, abort, reuse and what the log shows of a URL.

var base = 'http://127.0.0.1:' + __net.http;

// An object whose handlers append their names to `calls`.
function recorded(calls) {
    var x = new XMLHttpRequest();
    ['onloadstart', 'onabort', 'onerror', 'onload', 'onloadend', 'ontimeout', 'onreadystatechange'].forEach(
        function (name) {
            x[name] = function () { calls.push(name.slice(2)); };
        });
    return x;
}

// The pattern bytes the peer's /pattern route sends.
function patternByte(i) {
    return ((i * 131) + (i >> 8) * 7) & 0xff;
}

runSteps([
    function propertiesAndArgumentErrors(next) {
        var x = new XMLHttpRequest();
        assertEq(x.readyState, 0, 'unsent');
        assertEq(x.responseType, '', 'responseType reads empty');
        assertThrows(function () { x.responseType = 5; }, 'Invalid response type');
        x.responseType = 'blob';
        assertEq(x.responseType, '', 'still empty');
        assertEq(x.withCredentials, true, 'credentials by default');
        x.withCredentials = null;
        assertEq(x.withCredentials, true, 'null is ignored');
        x.withCredentials = 0;
        assertEq(x.withCredentials, false);
        x.timeout = '250';
        assertEq(x.timeout, '250', 'the timeout reads back as decimal text');
        var handler = function () {};
        x.onload = handler;
        x.onload = null;
        assertEq(x.onload, handler, 'null leaves a handler as it is');
        x.onload = [];
        x.onerror = {};
        assertEq([x.onload, x.onerror], [handler, null], 'an object that is no function is no handler');
        assertEq(x.onerror, null);
        assertEq(x.responseXML, null);
        assertThrows(function () { x.open('GET'); }, 'invalid call: open');
        assertThrows(function () { XMLHttpRequest.prototype.open.call({}, 'GET', base); },
                     'Invalid object call for function open');
        assertThrows(function () { return Object.getOwnPropertyDescriptor(XMLHttpRequest.prototype, 'status').get.call({}); },
                     'Invalid getter call for property status');
        x.overrideMimeType('text/plain');
        next();
    },

    function notFoundIsANormalCompletion(next) {
        var calls = [];
        var x = recorded(calls);
        var seenThis;
        x.open('GET', base + '/status/404');
        x.onload = function () {
            calls.push('load');
            seenThis = this;
            assertEq(x.status, 404);
            assertEq(x.readyState, 4);
            assertEq(x.statusText, '404 Not', 'the code and the first word of the reason');
            assertEq(x.responseText, 'status 404');
            assertEq(x.response, 'status 404');
            assertEq(x.getResponseHeader('x-test'), 'yes');
            assertEq(x.getResponseHeader('X-TEST'), 'yes', 'names match whatever their case');
            assertEq(x.getResponseHeader('X-Absent'), undefined);
            assert(x.getAllResponseHeaders().indexOf('x-test: yes\n') >= 0, x.getAllResponseHeaders());
        };
        x.onloadend = function () {
            calls.push('loadend');
            assertEq(calls, ['loadstart', 'readystatechange', 'load', 'loadend']);
            assert(seenThis === globalThis && this === globalThis, 'handlers run with the global as this');
            next();
        };
        x.send();
        assertEq(calls, ['loadstart'], 'loadstart comes during send');
    },

    function bodiesOnlyForPostAndPut(next) {
        var x = new XMLHttpRequest();
        x.open('post', base + '/echo');
        x.setRequestHeader('A', 1);
        x.setRequestHeader('A', '2');
        x.setRequestHeader('X-Zero', 'z');
        x.setRequestHeader('B', 'upper');
        x.setRequestHeader('b', 'lower');
        x.onload = function () {
            var echo = JSON.parse(x.responseText);
            assertEq(echo.method, 'POST');
            assertEq(echo.body, 'héllo\u0000!'.replace('é', '\u00c3\u00a9'), 'UTF-8 bytes, zero included');
            var headers = {};
            echo.headers.forEach(function (h) { headers[h[0]] = h[1]; });
            assertEq(headers.A, '1,2', 'a repeated field joins its values');
            assertEq(headers['X-Zero'], 'z');
            // Another letter case is an entry of its own, not joined; the platform then keeps the later.
            assertEq(headers.B, 'lower');
            var get = new XMLHttpRequest();
            get.open('GET', base + '/echo');
            get.onload = function () {
                assertEq(JSON.parse(get.responseText).body, '', 'a GET drops its body');
                next();
            };
            get.send('dropped');
        };
        x.send('héllo\u0000!');
    },

    function binaryBodiesAndResponseTypes(next) {
        var put = new XMLHttpRequest();
        put.open('PUT', base + '/echo');
        put.onload = function () {
            assertEq(JSON.parse(put.responseText).body, '\u0001\u0002\u0003', 'a typed array sends the bytes it views');
            var json = new XMLHttpRequest();
            json.open('get', base + '/files/data.json');
            assertEq(json.response, null, 'no parsed response before the answer');
            json.onload = function () {
                assertEq(json.responseType, '');
                assertEq(json.response, { level: 3, name: 'caves' }, 'a .json URL answers parsed JSON');
                var bytes = new XMLHttpRequest();
                bytes.open('GET', base + '/pattern/300');
                bytes.responseType = 'arraybuffer';
                bytes.onload = function () {
                    var buffer = bytes.response;
                    assert(buffer instanceof ArrayBuffer, 'an array buffer');
                    assertEq(buffer.byteLength, 300);
                    var view = new Uint8Array(buffer);
                    for (var i = 0; i < 300; ++i) assertEq(view[i], patternByte(i), 'byte ' + i);
                    var text = new XMLHttpRequest();
                    text.open('GET', base + '/status/200');
                    text.responseType = 'json';
                    text.onload = function () {
                        assertEq(text.response, 'status 200', 'text that is no JSON stays text');
                        next();
                    };
                    text.send();
                };
                bytes.send();
            };
            json.send();
        };
        put.send(new Uint8Array([0, 1, 2, 3, 4]).subarray(1, 4));
    },

    function anUnreachableHostFails(next) {
        var calls = [];
        var x = recorded(calls);
        x.open('GET', 'http://127.0.0.1:1/');
        x.onloadend = function () {
            calls.push('loadend');
            assertEq(calls, ['loadstart', 'error', 'loadend']);
            assertEq(x.status, 0);
            assertEq(x.statusText, '');
            assertEq(x.readyState, 1, 'a failed transfer stays opened');
            assertEq(x.response, '', 'no body');
            next();
        };
        x.send();
    },

    function aTimeoutIgnoresTheLateAnswer(next) {
        var calls = [];
        var x = recorded(calls);
        x.retain();
        x.open('GET', base + '/slow/1200');
        x.timeout = 200;
        x.ontimeout = function () {
            calls.push('timeout');
            assertEq(x.readyState, 0);
        };
        x.send();
        after(1800, function () {
            assertEq(calls, ['loadstart', 'timeout'], 'the answer after the timeout is ignored');
            x.release();
            next();
        });
    },

    function abortIgnoresTheAnswer(next) {
        var calls = [];
        var x = recorded(calls);
        x.retain();
        x.open('GET', base + '/slow/200');
        x.send();
        x.abort();
        assertEq(x.readyState, 0);
        after(700, function () {
            assertEq(calls, ['loadstart', 'abort']);
            x.release();
            next();
        });
    },

    function anAbortedRequestDoesNotTimeOut(next) {
        // Aborted from its own loadstart handler, and after send.
        var fromHandler = [], afterSend = [];
        var x = recorded(fromHandler), y = recorded(afterSend);
        [x, y].forEach(function (r) {
            r.retain();
            r.open('GET', base + '/slow/900');
            r.timeout = 150;
        });
        x.onloadstart = function () {
            fromHandler.push('loadstart');
            x.abort();
        };
        x.send();
        y.send();
        y.abort();
        after(1300, function () {
            assertEq(fromHandler, ['loadstart', 'abort'], 'aborted in loadstart');
            assertEq(afterSend, ['loadstart', 'abort'], 'aborted after send');
            x.release();
            y.release();
            next();
        });
    },

    function sendWithoutOpenIsIgnored(next) {
        var calls = [];
        var x = recorded(calls);
        x.retain();
        x.send();
        after(500, function () {
            assertEq(calls, ['loadstart'], 'an unopened request answers nothing');
            x.release();
            next();
        });
    },

    function aSentRequestIsNotSentAgainButCanBeOpenedAnew(next) {
        var x = new XMLHttpRequest();
        var loads = [];
        x.retain();
        x.open('GET', base + '/slow/400');
        x.send();
        assertThrows(function () { x.send(); }, 'InvalidStateError');
        // Opened anew before the first answer: only the second request's answer counts.
        x.open('GET', base + '/status/201');
        x.onload = function () { loads.push(x.status); };
        x.send();
        after(900, function () {
            assertEq(loads, [201]);
            x.release();
            next();
        });
    },

    function theObjectLivesForItsFrameUnlessRetained(next) {
        var kept = new XMLHttpRequest();
        var dropped = new XMLHttpRequest();
        kept.retain();
        dropped.release();
        assert(__net.log().some(function (l) { return l.indexOf('holds no reference') >= 0; }),
               'a release without retain is refused');
        after(50, function () {
            assertEq(kept.readyState, 0, 'a retained object outlives its frame');
            kept.release();
            assertThrows(function () { return dropped.readyState; }, 'Invalid getter call for property readyState');
            next();
        });
    },

    function theLogShowsNoQueryOrCredentials(next) {
        __net.log(true);
        var x = new XMLHttpRequest();
        x.open('GET', 'http://player:secret@127.0.0.1:' + __net.http + '/status/200?token=abc123#frag');
        var lines = __net.log();
        assert(hasLine(lines, '[XMLHttpRequest] GET http://127.0.0.1:' + __net.http + '/status/200'), lines.join('|'));
        assert(!lines.some(function (l) { return /abc123|secret|frag/.test(l); }), lines.join('|'));
        next();
    },
]);
