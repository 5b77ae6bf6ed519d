// SocketIO against the Socket.IO 1.x peer: connect, handlers, emit and send, namespaces, the
// server leaving a namespace, errors before the connect and of a failed handshake, disconnect, a
// dropped connection, and connecting again from the handler of the close.

var base = 'http://127.0.0.1:' + __net.sio;

function peerHas(line) {
    return hasLine(__net.peerLines('sio'), line);
}

runSteps([
    function theClassAndItsArguments(next) {
        assertThrows(function () { new SocketIO(); },
                     "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead");
        assertThrows(function () { SocketIO.connect(); }, 'JSB SocketIO.connect: Wrong number of arguments');
        assertThrows(function () { SocketIO.connect({}); }, 'Error processing arguments');
        assertThrows(function () { SocketIO.close(1); }, 'JSB SocketIO.close: Wrong number of arguments');
        assertEq(SocketIO.close(), undefined);
        assertThrows(function () { SocketIO.prototype.emit.call({}, 'a', 'b'); }, 'Invalid Native Object');
        next();
    },

    function connectsEmitsAndJoinsANamespace(next) {
        var main = SocketIO.connect(base + '/');
        main.tag = 'main';
        assertEq(main.tag, 'main');
        main.tag = 12;
        assertEq(main.tag, '12', 'a number is kept as its text');
        assertThrows(function () { main.emit('echo'); }, 'JSB SocketIO.emit: Wrong number of arguments', 'emit');
        assertThrows(function () { main.send(); }, 'Wrong number of arguments', 'send');
        assertThrows(function () { main.disconnect(1); }, 'JSB SocketIO.disconnect: Wrong number of arguments', 'disconnect');

        var errors = [];
        assertEq(main.on('error', function (text) { errors.push(text); }), main, 'on chains');
        main.send('too early');
        assertEq(errors, ['Client not yet connected']);

        var echoes = [];
        main.on('echo', function () { fail('replaced by the second handler'); });
        main.on('echo', function (data) { echoes.push('echo ' + data); });
        main.on('message', function (data) { echoes.push('message ' + data); });
        main.on('connect', function (data) {
            assertEq(data, null, 'an event without data gives null');
            assert(SocketIO.connect(base + '/') === main, 'an open namespace keeps its one object');
            main.emit('echo', '{"a":1}');
        });
        main.on('message', function (data) {
            echoes.push('message ' + data);
            if (echoes.length < 2) return;
            assertEq(echoes, ['echo "{\\"a\\":1}"', 'message "{\\"a\\":1}"']);
            // The peer's line can reach the test after the answer it sent.
            waitFor(function () { return peerHas('event / echo "{\\"a\\":1}"'); }, function () {
                joinChat(main, next);
            });
        });
    },
]);

function joinChat(main, next) {
    var chat = SocketIO.connect(base + '/chat');
    chat.on('connect', function () {
        chat.send('hi');
        chat.emit('greet', '');
    });
    chat.on('greeting', function (data) {
        assertEq(data, '"hello",{"n":1}', 'the JSON text of the arguments');
        waitFor(function () { return peerHas('event /chat message "hi"'); }, function () {
            chat.emit('leave', '');
        });
    });
    chat.on('disconnect', function (data) {
        // The server left the namespace; the client gives up its object.
        assertEq(data, null);
        chat.disconnect();
        main.on('disconnect', function () { fail('a client that left hears nothing more'); });
        main.disconnect();
        assertThrows(function () { return main.tag; }, 'Invalid Native Object', 'main after disconnect');
        waitForPeer('disconnect / ', function () {
            after(50, function () {
                // The frame that removed it kept the client alive only while it was handled.
                assertThrows(function () { chat.emit('a', 'b'); }, 'Invalid Native Object', 'chat after leaving');
                failedHandshake(next);
            });
        });
    });
}

function waitForPeer(prefix, fn) {
    waitFor(function () {
        return __net.peerLines('sio').some(function (l) { return l.indexOf(prefix) === 0; });
    }, fn);
}

function failedHandshake(next) {
    var lost = SocketIO.connect('http://127.0.0.1:1/');
    lost.on('error', function (text) {
        assert(typeof text === 'string' && text.length > 0, 'the transfer error: ' + text);
        lost.disconnect();
        droppedConnection(next);
    });
}

// A connection the server cuts: every handler hears "disconnect" once, a disconnect from inside it
// does nothing, and the object kept alive only by its connection sees it all.
function droppedConnection(next) {
    var closes = 0, connected = false;
    (function () {
        var s = SocketIO.connect(base + '/');
        s.on('connect', function () {
            connected = true;
            __net.gc();
            s.emit('drop', '');
        });
        s.on('disconnect', function (data) {
            closes++;
            assertEq(data, null);
            s.disconnect();
        });
    })();
    __net.gc();
    waitFor(function () { return closes > 0; }, function () {
        assert(connected, 'connected before the drop');
        after(300, function () {
            assertEq(closes, 1);
            reconnectFromDisconnect(next);
        });
    });
}

// A handler of the close that connects again gets a new connection, which opens, for the same
// namespace and for another: the closing one is no longer offered.
function reconnectFromDisconnect(next) {
    var first = SocketIO.connect(base + '/');
    var again = null, chat = null, connects = [];
    first.on('connect', function () { first.emit('drop', ''); });
    first.on('disconnect', function () {
        again = SocketIO.connect(base + '/');
        chat = SocketIO.connect(base + '/chat');
        assert(again !== first, 'a new object for the namespace');
        again.on('connect', function () { connects.push('/'); });
        chat.on('connect', function () { connects.push('/chat'); });
    });
    var deadline = Date.now() + 5000;
    waitFor(function () { return connects.length === 2 || Date.now() > deadline; }, function () {
        assertEq(connects.sort(), ['/', '/chat']);
        chat.disconnect();
        again.disconnect();
        next();
    });
}
