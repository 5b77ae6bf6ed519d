// A Socket.IO 1.x server on 127.0.0.1 for the network tests, over npm's socket.io 1.7.4.
//   node socketio-peer.js [--ping-interval MS]
// Prints "port N" once listening, then one line per thing the tests check:
//   "connect NSP", "event NSP NAME DATA", "disconnect NSP REASON", "ping" (engine heartbeats).
// Both the default namespace and /chat answer:
//   "echo" with the same data back as "echo";
//   "greet" with the event "greeting" carrying two arguments;
//   "leave" by removing the client from the namespace;
//   "drop" by cutting the TCP connection without a close;
//   "shutdown" by closing the whole server.
'use strict';
const http = require('http');
const socketio = require('socket.io');

const args = process.argv.slice(2);
const pingIndex = args.indexOf('--ping-interval');
const pingInterval = pingIndex >= 0 ? Number(args[pingIndex + 1]) : 25000;

const server = http.createServer();
const io = socketio(server, { pingInterval: pingInterval, pingTimeout: 60000 });

io.engine.on('connection', (engineSocket) => {
  engineSocket.on('packet', (packet) => { if (packet.type === 'ping') console.log('ping'); });
});

function serve(nsp) {
  io.of(nsp).on('connection', (socket) => {
    console.log('connect ' + nsp);
    socket.on('disconnect', (reason) => console.log('disconnect ' + nsp + ' ' + reason));
    socket.use && socket.use((packet, next) => next());
    socket.on('echo', (data) => { console.log('event ' + nsp + ' echo ' + JSON.stringify(data)); socket.emit('echo', data); });
    socket.on('message', (data) => console.log('event ' + nsp + ' message ' + JSON.stringify(data)));
    socket.on('greet', () => socket.emit('greeting', 'hello', { n: 1 }));
    socket.on('leave', () => socket.disconnect());
    socket.on('drop', () => socket.conn.transport.socket._socket.destroy());
    socket.on('shutdown', () => { io.close(); });
  });
}
serve('/');
serve('/chat');

server.listen(0, '127.0.0.1', () => console.log('port ' + server.address().port));
process.on('SIGTERM', () => process.exit(0));
