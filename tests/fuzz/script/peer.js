// The script fuzzer's loopback peer: HTTP, WebSocket and Socket.IO 0.9 on 127.0.0.1, answering
// valid, oversized, cut and hostile messages, each chosen by the path (or, for a Socket.IO handshake,
// by the port), so that a program asks for what it gets and runs the same every time.
//   node peer.js     prints one line "ports {json}" once every server listens; runs until its
//                    standard input closes (the fuzzer that started it ended) or it is killed
// HTTP  GET /http/<mode>    valid, empty, big (past the response limit), huge-length (a length of
//                           2^62 announced), cut (a length announced and the connection dropped),
//                           chunks (hostile chunk sizes), headers (thousands of headers, NUL and
//                           bare CR in them), redirect (to itself, forever), gzip (a small body
//                           that inflates to a gigabyte), slow (a byte a second), nul (NUL in the
//                           body)
// WS    /ws/<mode>          echo, big (one message of 16,842,752 bytes, past the client's limit by
//                           a frame still under way), big-frames (the same in fragments), cut (a
//                           header announcing 1 MiB, then the connection dropped), hostile
//                           (reserved bits, unknown opcodes, a long control frame, bad UTF-8, a
//                           close of a wrong code), flood (ten thousand messages), nul
// SIO   port sio: the handshake answered as it should; once in, the namespace the client joins
//       chooses the messages: /valid (an event and a message), /big (an event of 20 MiB), /cut
//       (half a packet, then the socket dropped), /hostile (packets of wrong types and fields,
//       JSON that is not, an event named "__proto__"), /flood; the ports sio-<variant> answer the
//       handshake wrongly: empty, no transports, a heartbeat of 0, a sid of 100 kB.
'use strict';
const http = require('http');
const crypto = require('crypto');
const zlib = require('zlib');

const ports = {};
let pending = 0;

function listen(name, handler, upgrade) {
  const server = http.createServer(handler);
  if (upgrade) server.on('upgrade', upgrade);
  server.on('clientError', (err, socket) => socket.destroy());
  ++pending;
  server.listen(0, '127.0.0.1', () => {
    ports[name] = server.address().port;
    if (--pending === 0) console.log('ports ' + JSON.stringify(ports));
  });
}

// ---- HTTP

function httpAnswer(req, res) {
  const mode = (req.url.split('/')[2] || 'valid').split('?')[0];
  const socket = req.socket;
  switch (mode) {
    case 'empty':
      res.writeHead(204);
      return res.end();
    case 'big': {
      res.writeHead(200, {'Content-Type': 'application/octet-stream'});
      const chunk = Buffer.alloc(1 << 20, 0x61);
      let sent = 0;
      const more = () => {
        while (sent < 65 && res.write(chunk)) ++sent;
        if (sent >= 65) return res.end();
        ++sent;
        res.once('drain', more);
      };
      return more();
    }
    case 'huge-length':
      socket.write('HTTP/1.1 200 OK\r\nContent-Length: 4611686018427387904\r\n\r\nabc');
      return setTimeout(() => socket.destroy(), 200);
    case 'cut':
      socket.write('HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n' + 'x'.repeat(1000));
      return setTimeout(() => socket.destroy(), 50);
    case 'chunks':
      socket.write('HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nFFFFFFFFFFFFFFFF\r\nab\r\n-1\r\n\r\n');
      return setTimeout(() => socket.destroy(), 100);
    case 'headers': {
      let head = 'HTTP/1.1 200 OK\r\nX-Nul: a\0b\r\nX-Cr: a\rb\r\n';
      for (let i = 0; i < 5000; ++i) head += 'X-H' + i + ': ' + 'v'.repeat(50) + '\r\n';
      socket.write(head + 'Content-Length: 2\r\n\r\nok');
      return setTimeout(() => socket.destroy(), 200);
    }
    case 'redirect':
      res.writeHead(302, {Location: req.url});
      return res.end();
    case 'gzip':
      res.writeHead(200, {'Content-Encoding': 'gzip', 'Content-Type': 'text/plain'});
      return res.end(gzipBomb());
    case 'slow': {
      res.writeHead(200, {'Content-Length': '5'});
      let n = 0;
      const timer = setInterval(() => {
        if (n++ >= 5 || res.destroyed) {
          clearInterval(timer);
          return res.end();
        }
        res.write('x');
      }, 1000);
      return undefined;
    }
    case 'nul':
      res.writeHead(200, {'Content-Type': 'text/plain'});
      return res.end('a\0b\0\xff\xfe');
    default:
      res.writeHead(200, {'Content-Type': 'application/json'});
      return res.end('{"ok": true, "list": [1, 2, 3], "text": "h\u00e9llo"}');
  }
}

let bomb = null;
function gzipBomb() {
  if (!bomb) bomb = zlib.gzipSync(Buffer.alloc(1 << 30, 0), {level: 9});
  return bomb;
}

// ---- WebSocket, written frame by frame so that hostile frames can be sent

function accept(req, socket) {
  const key = req.headers['sec-websocket-key'];
  if (!key) return socket.destroy();
  const hash = crypto.createHash('sha1').update(key + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
  const protocol = req.headers['sec-websocket-protocol'];
  socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
               'Sec-WebSocket-Accept: ' + hash + '\r\n' +
               (protocol ? 'Sec-WebSocket-Protocol: ' + protocol.split(',')[0].trim() + '\r\n' : '') + '\r\n');
  socket.on('error', () => {});
  return true;
}

function frame(opcode, payload, fin = true, rsv = 0, announced = null) {
  const length = announced === null ? payload.length : announced;
  let head;
  if (length < 126) {
    head = Buffer.from([(fin ? 0x80 : 0) | rsv | opcode, length]);
  } else if (length < 65536) {
    head = Buffer.alloc(4);
    head[0] = (fin ? 0x80 : 0) | rsv | opcode;
    head[1] = 126;
    head.writeUInt16BE(length, 2);
  } else {
    head = Buffer.alloc(10);
    head[0] = (fin ? 0x80 : 0) | rsv | opcode;
    head[1] = 127;
    head.writeBigUInt64BE(BigInt(length), 2);
  }
  return Buffer.concat([head, payload]);
}

// The client's messages, unmasked and gathered from their fragments, to `onMessage(opcode, payload)`
// (control frames as they come).
function reader(socket, onMessage) {
  let buffer = Buffer.alloc(0);
  let fragments = null, fragmentOpcode = 0;
  socket.on('data', (data) => {
    buffer = Buffer.concat([buffer, data]);
    for (;;) {
      if (buffer.length < 2) return;
      let length = buffer[1] & 0x7f, at = 2;
      if (length === 126) {
        if (buffer.length < 4) return;
        length = buffer.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (buffer.length < 10) return;
        length = Number(buffer.readBigUInt64BE(2));
        at = 10;
      }
      const masked = buffer[1] & 0x80;
      const end = at + (masked ? 4 : 0) + length;
      if (buffer.length < end) return;
      const payload = Buffer.from(buffer.subarray(at + (masked ? 4 : 0), end));
      if (masked) for (let i = 0; i < payload.length; ++i) payload[i] ^= buffer[at + (i & 3)];
      const opcode = buffer[0] & 0x0f, fin = buffer[0] & 0x80;
      buffer = buffer.subarray(end);
      if (opcode >= 8) {
        onMessage(opcode, payload);
      } else if (opcode !== 0 && fin) {
        onMessage(opcode, payload);
      } else if (opcode !== 0) {
        fragments = [payload];
        fragmentOpcode = opcode;
      } else if (fragments) {
        fragments.push(payload);
        if (fin) {
          onMessage(fragmentOpcode, Buffer.concat(fragments));
          fragments = null;
        }
      }
    }
  });
}

function wsAnswer(req, socket) {
  const mode = (req.url.split('/')[2] || 'echo').split('?')[0];
  if (!accept(req, socket)) return;
  const send = (b) => { if (!socket.destroyed) socket.write(b); };
  switch (mode) {
    case 'big':
      // One frame: the client refuses it while most of its payload is still to come.
      send(frame(2, Buffer.alloc(16842752, 0x62)));
      break;
    case 'big-frames': {
      const piece = Buffer.alloc(1 << 20, 0x63);
      for (let i = 0; i < 17; ++i) send(frame(i === 0 ? 2 : 0, piece, i === 16));
      break;
    }
    case 'cut':
      send(frame(2, Buffer.alloc(1000, 1), true, 0, 1 << 20));
      setTimeout(() => socket.destroy(), 50);
      break;
    case 'hostile':
      send(frame(1, Buffer.from('rsv'), true, 0x70));
      send(frame(3, Buffer.from('opcode 3')));
      send(frame(11, Buffer.from('opcode 11')));
      send(frame(9, Buffer.alloc(200, 0x70)));
      send(frame(1, Buffer.from([0xff, 0xfe, 0xc0, 0x80])));
      send(frame(0, Buffer.from('continuation of nothing')));
      send(frame(1, Buffer.from('first'), false));
      send(frame(1, Buffer.from('a new text inside a fragmented one')));
      send(frame(8, Buffer.from([0x03, 0xe7, 0x41])));
      setTimeout(() => socket.destroy(), 100);
      break;
    case 'flood':
      for (let i = 0; i < 10000; ++i) send(frame(1, Buffer.from('message ' + i)));
      break;
    case 'nul':
      send(frame(1, Buffer.from('a\0b')));
      send(frame(2, Buffer.from([0, 0, 1])));
      break;
    default:
      break;
  }
  reader(socket, (opcode, payload) => {
    if (opcode === 8) {
      send(frame(8, payload.subarray(0, 2)));
      return socket.end();
    }
    if (opcode === 9) return send(frame(10, payload));
    if (mode === 'echo' && (opcode === 1 || opcode === 2)) send(frame(opcode, payload));
    return undefined;
  });
}

// ---- Socket.IO 0.9

const SID = 'fz0001';
const handshakes = {
  'sio': SID + ':25:60:websocket,xhr-polling',
  'sio-empty': '',
  'sio-transports': SID + ':25:60:',
  'sio-heartbeat': SID + ':0:0:websocket',
  'sio-sid': 'x'.repeat(100000) + ':25:60:websocket',
};

function sioServer(name) {
  listen(name, (req, res) => {
    if (req.url.startsWith('/socket.io/1/')) {
      res.writeHead(200, {'Content-Type': 'text/plain'});
      return res.end(handshakes[name]);
    }
    res.writeHead(404);
    return res.end();
  }, (req, socket) => {
    if (!accept(req, socket)) return;
    const send = (text) => { if (!socket.destroyed) socket.write(frame(1, Buffer.from(text))); };
    send('1::');
    reader(socket, (opcode, payload) => {
      if (opcode === 8) return socket.end();
      const text = payload.toString();
      const joined = /^1::(\/[A-Za-z-]*)/.exec(text);
      if (joined) return namespace(joined[1], send, socket);
      const m = /^(\d):([^:]*):([^:]*):?([\s\S]*)$/.exec(text);
      if (m && m[1] === '5') send('5::' + m[3] + ':' + m[4]);
      if (m && m[1] === '3') send('3::' + m[3] + ':' + m[4]);
      if (m && m[1] === '2') send('2::');
      return undefined;
    });
  });
}

function namespace(nsp, send, socket) {
  send('1::' + nsp);
  switch (nsp) {
    case '/big':
      send('5::' + nsp + ':' + JSON.stringify({name: 'big', args: ['z'.repeat(20 << 20)]}));
      break;
    case '/cut':
      socket.write(frame(1, Buffer.from('5::' + nsp + ':{"name":"cut","ar')));
      setTimeout(() => socket.destroy(), 50);
      break;
    case '/hostile':
      for (const p of ['5::' + nsp + ':not json', '5::' + nsp + ':{"name":"__proto__","args":[1]}',
                       '5::' + nsp + ':{"name":"constructor"}', '5::' + nsp + ':{"args":"x"}',
                       '9::' + nsp + ':nine', '7:::error+advice', '4::' + nsp + ':{"a":', '6:::1+["ack"]',
                       '3::' + nsp + ':a\0b', '::::::', '5::' + nsp + ':{"name":"' + 'n'.repeat(70000) + '"}', '0::' + nsp])
        send(p);
      break;
    case '/flood':
      for (let i = 0; i < 5000; ++i) send('5::' + nsp + ':{"name":"e","args":[' + i + ']}');
      break;
    default:
      send('5::' + nsp + ':{"name":"hello","args":[{"a":1},"two"]}');
      send('3::' + nsp + ':a message');
      break;
  }
}

listen('http', httpAnswer, wsAnswer);
for (const name of Object.keys(handshakes)) sioServer(name);
process.on('SIGTERM', () => process.exit(0));
// The fuzzer holds this pipe open while it runs: when it ends, however it ends, so does the peer.
process.stdin.on('end', () => process.exit(0));
process.stdin.on('error', () => process.exit(0));
process.stdin.resume();
