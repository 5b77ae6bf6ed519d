// WebSocket against the ws peer: open, text and binary messages both ways, the offered protocols,
// failures, closes from either side, and a connection that keeps its object alive.

var base = 'ws://127.0.0.1:' + __net.ws;

// The protocol lines the peer printed, one per connection.
function protocolLines() {
    return __net.peerLines('ws').filter(function (l) { return l.indexOf('protocol') === 0; });
}

// Calls fn with the protocol line of the connection made after `count` lines were seen: the
// peer's line can reach the test after the client's open event.
function nextProtocolLine(count, fn) {
    waitFor(function () { return protocolLines().length > count; }, function () { fn(protocolLines()[count]); });
}

// Calls fn once the peer has reported the end of every connection it reported: a connection the
// client has closed can still have its lines on their way, and counting lines before they arrive
// would take an earlier connection's protocol line for the next one's.
function whenPeerSettled(fn) {
    waitFor(function () {
        var closed = __net.peerLines('ws').filter(function (l) { return l.indexOf('closed ') === 0; });
        return closed.length >= protocolLines().length;
    }, fn);
}

runSteps([
    function constructionAndConstants(next) {
        assertEq(WebSocket.OPEN, 1);
        WebSocket.OPEN = 7;
        assertEq(WebSocket.OPEN, 1, 'the constants are read-only');
        assertEq([WebSocket.CONNECTING, WebSocket.CLOSING, WebSocket.CLOSED], [0, 2, 3]);
        assertThrows(function () { new WebSocket(); }, 'wrong number of arguments: 0, was expecting 0');
        assertThrows(function () { new WebSocket(base, 'a', 'b'); }, 'wrong number of arguments: 3, was expecting 0');
        assertThrows(function () { new WebSocket({}); }, 'Error processing arguments');
        assertThrows(function () { new WebSocket(base, {}); }, 'Object must be an array');
        assertThrows(function () { new WebSocket(base, ['a', {}]); }, 'Error processing arguments');
        assertThrows(function () { WebSocket.prototype.send.call({}, 'x'); }, 'Invalid Native Object');
        next();
    },

    function echoesTextAndBinary(next) {
        var url = base + '/echo';
        var seen = protocolLines().length;
        var ws = new WebSocket(url);
        var received = [];
        assertEq(ws.readyState, 0);
        assertEq(ws.URL, url);
        assertEq(ws.protocol, '');
        ws.onopen = function (event) {
            assertEq(event.type, 'open');
            assertEq(ws.readyState, 1);
            nextProtocolLine(seen, function (line) {
                assertEq(line, 'protocol default-protocol');
            });
            ws.send('hello');
            ws.send('a\u0000b');
            ws.send('');
            ws.send(new Uint8Array([9, 8, 7, 250]).subarray(1));
            ws.send(new ArrayBuffer(0));
            assertEq(takeReportedError().indexOf('data type to be sent is unsupported.') >= 0, true);
            ws.send({});
            assert(takeReportedError().indexOf('data type to be sent is unsupported.') >= 0);
            ws.send('x', 'y');
            assert(takeReportedError().indexOf('wrong number of arguments: 2, was expecting 0') >= 0);
            ws.send(new DataView(new Uint8Array([5, 6]).buffer));
        };
        ws.onmessage = function (event) {
            assertEq(event.type, 'message');
            received.push(event.data);
            if (received.length < 5) return;
            assertEq(received.slice(0, 3), ['hello', 'a\u0000b', ''], 'text, zero bytes included');
            assert(received[3] instanceof ArrayBuffer, 'binary arrives as an array buffer');
            assertEq(Array.from(new Uint8Array(received[3])), [8, 7, 250]);
            assertEq(Array.from(new Uint8Array(received[4])), [5, 6]);
            var closed = false;
            ws.onclose = function (event) {
                assertEq(event.type, 'close');
                closed = true;
            };
            ws.close();
            assert(closed, 'onclose comes before close returns');
            assertThrows(function () { return ws.readyState; }, 'Invalid Native Object');
            assertThrows(function () { ws.close(); }, 'Invalid Native Object');
            next();
        };
    },

    function textIsSentWholeZeroBytesIncluded(next) {
        var ws = new WebSocket(base + '/frames');
        ws.onopen = function () {
            ws.send('a\u0000b');
            ws.send('report');
        };
        ws.onmessage = function (event) {
            assertEq(JSON.parse(event.data), [[1, 1, 3, 'zero']], 'one final text frame of three bytes');
            ws.onclose = function () { next(); };
            ws.close();
        };
    },

    function offersTheProtocolsAsked(next) {
        var cases = [['chat', 'protocol chat'], [['a', 'b'], 'protocol a, b'], [5, 'protocol default-protocol']];
        function one(i) {
            if (i === cases.length) return next();
            var seen = protocolLines().length;
            var ws = new WebSocket(base + '/echo', cases[i][0]);
            ws.onopen = function () {
                nextProtocolLine(seen, function (line) {
                    assertEq(line, cases[i][1]);
                    ws.onclose = function () { whenPeerSettled(function () { one(i + 1); }); };
                    assertThrows(function () { ws.close(1); }, 'wrong number of arguments: 1, was expecting 0');
                    ws.close();
                });
            };
        }
        whenPeerSettled(function () { one(0); });
    },

    function aRefusedConnectionErrsThenCloses(next) {
        var calls = [];
        var ws = new WebSocket('ws://127.0.0.1:1/');
        ws.onopen = function () { calls.push('open'); };
        ws.onerror = function (event) {
            calls.push(event.type);
            assertEq(ws.readyState, 2, 'closing after a failed connect');
        };
        ws.onclose = function () {
            calls.push('close');
            assertEq(calls, ['error', 'close']);
            next();
        };
    },

    function closeInsideOnerrorStillClosesOnce(next) {
        var closes = 0;
        var ws = new WebSocket('ws://127.0.0.1:1/');
        ws.onerror = function () { ws.close(); };
        ws.onclose = function () { closes++; };
        after(800, function () {
            assertEq(closes, 1);
            next();
        });
    },

    function theServerClosesAndSendsFragments(next) {
        var ws = new WebSocket(base + '/fragments');
        var messages = [];
        ws.onmessage = function (event) { messages.push(event.data); };
        ws.onclose = function () { messages.push('closed'); };
        after(600, function () {
            assertEq(messages[0], 'héllo wörld', 'a fragmented text arrives whole');
            assertEq(Array.from(new Uint8Array(messages[1])), [0, 1, 2, 3, 250, 251, 252]);
            ws.onclose = function () {
                var closing = new WebSocket(base + '/close/4000');
                closing.onopen = function () { messages.push('open'); };
                closing.onclose = function () {
                    assertEq(messages.slice(2), ['open'], 'a close by the server reaches onclose');
                    next();
                };
            };
            ws.close();
        });
    },

    function anOpenConnectionKeepsItsObjectAlive(next) {
        (function () {
            var ws = new WebSocket(base + '/echo');
            ws.onopen = function () {
                __net.gc();
                ws.send('kept');
            };
            ws.onmessage = function (event) {
                assertEq(event.data, 'kept');
                ws.onclose = function () { next(); };
                ws.close();
            };
        })();
        __net.gc();
        __net.gc();
    },
]);
