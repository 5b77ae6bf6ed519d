// A WebSocket server on 127.0.0.1 for the network tests, over npm's ws 8.
//   node ws-peer.js [--tls cert.pem key.pem]
// Prints "port N" once listening, then one line per thing the tests check. Paths:
//   /echo        echoes every message with its kind (text or binary)
//   /close/CODE  closes with that code once open
//   /drop        drops the TCP connection without a closing handshake once open
//   /fragments   sends a text message split inside a UTF-8 sequence and a binary one, in fragments
//   /burst       answers "burst N" with N numbered messages; counts and checks what it receives
//   /big         answers "big N" with one binary message of N bytes (byte i is i mod 251), sent in
//                fragments of 1 MiB; "whole N" sends it as one frame
//   /frames      records the client's frames (opcode, FIN, length) with a reader of its own,
//                answering "report" with what it saw
//   /hold-close  as /frames, but the client's close is answered only once a connection to
//                /release arrives, which prints "held close: answered" (or "held close: client
//                gone" when the client stopped waiting)
// Every connection prints "protocol <offered>" and, when it ends, "closed <code>".
'use strict';
const fs = require('fs');
const http = require('http');
const https = require('https');
const crypto = require('crypto');
const { WebSocketServer } = require('ws');

const args = process.argv.slice(2);
let server;
if (args[0] === '--tls') {
  server = https.createServer({ cert: fs.readFileSync(args[1]), key: fs.readFileSync(args[2]) });
} else {
  server = http.createServer();
}
server.on('request', (req, res) => { res.writeHead(404); res.end(); });

const wss = new WebSocketServer({ noServer: true });

server.on('upgrade', (req, socket, head) => {
  console.log('protocol ' + (req.headers['sec-websocket-protocol'] || ''));
  if (req.url === '/frames') return recordFrames(req, socket, false);
  if (req.url === '/hold-close') return recordFrames(req, socket, true);
  if (req.url === '/release') releaseHeldCloses();
  wss.handleUpgrade(req, socket, head, (ws) => serve(ws, req.url));
});

function serve(ws, path) {
  ws.on('close', (code) => console.log('closed ' + code));
  ws.on('error', () => {});
  if (path === '/echo') {
    ws.on('message', (data, isBinary) => ws.send(data, { binary: isBinary }));
  } else if (path.startsWith('/close/')) {
    ws.close(Number(path.slice(7)), 'bye');
  } else if (path === '/drop') {
    ws._socket.destroy();
  } else if (path === '/fragments') {
    // "héllo wörld" with the fragment boundaries inside the two-byte sequences.
    const text = Buffer.from('héllo wörld', 'utf8');
    ws.send(text.subarray(0, 2), { binary: false, fin: false });
    ws.send(text.subarray(2, 8), { binary: false, fin: false });
    ws.send(text.subarray(8), { binary: false, fin: true });
    const bytes = Buffer.from([0, 1, 2, 3, 250, 251, 252]);
    ws.send(bytes.subarray(0, 3), { binary: true, fin: false });
    ws.send(bytes.subarray(3), { binary: true, fin: true });
  } else if (path === '/big') {
    ws.on('message', (data) => {
      const text = data.toString();
      const whole = text.startsWith('whole ');
      if (!text.startsWith('big ') && !whole) return;
      const bytes = Buffer.alloc(Number(text.slice(whole ? 6 : 4)));
      for (let i = 0; i < bytes.length; i++) bytes[i] = i % 251;
      if (whole) return ws.send(bytes, { binary: true });
      let at = 0;
      do {
        const end = Math.min(at + (1 << 20), bytes.length);
        ws.send(bytes.subarray(at, end), { binary: true, fin: end === bytes.length });
        at = end;
      } while (at < bytes.length);
    });
  } else if (path === '/burst') {
    let expected = 0;
    let inOrder = true;
    ws.on('message', (data) => {
      const text = data.toString();
      if (text.startsWith('burst ')) {
        const n = Number(text.slice(6));
        for (let i = 0; i < n; i++) ws.send('m' + i);
        return;
      }
      if (text !== 'c' + expected) inOrder = false;
      expected++;
      if (expected % 1000 === 0) console.log('received ' + expected + (inOrder ? ' in order' : ' out of order'));
    });
  }
}

// A minimal reader of client frames (masked, payload up to 64 bits of length), so that the tests
// see how a message was fragmented; ws itself only reports whole messages.
const heldCloses = [];

function releaseHeldCloses() {
  for (const held of heldCloses.splice(0)) {
    if (held.gone()) {
      console.log('held close: client gone');
    } else {
      held.socket.end(held.reply);
      console.log('held close: answered');
    }
  }
}

function recordFrames(req, socket, holdClose) {
  const accept = crypto.createHash('sha1')
    .update(req.headers['sec-websocket-key'] + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
  const protocol = (req.headers['sec-websocket-protocol'] || '').split(',')[0].trim();
  socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
    'Sec-WebSocket-Accept: ' + accept + '\r\n' + (protocol ? 'Sec-WebSocket-Protocol: ' + protocol + '\r\n' : '') + '\r\n');
  const frames = [];
  let buffered = Buffer.alloc(0);
  let gone = false;
  socket.on('close', () => { gone = true; });
  socket.on('error', () => {});
  socket.on('data', (chunk) => {
    buffered = Buffer.concat([buffered, chunk]);
    for (;;) {
      if (buffered.length < 2) return;
      const fin = (buffered[0] & 0x80) !== 0;
      const opcode = buffered[0] & 0x0f;
      let length = buffered[1] & 0x7f;
      let offset = 2;
      if (length === 126) {
        if (buffered.length < 4) return;
        length = buffered.readUInt16BE(2);
        offset = 4;
      } else if (length === 127) {
        if (buffered.length < 10) return;
        length = Number(buffered.readBigUInt64BE(2));
        offset = 10;
      }
      const masked = (buffered[1] & 0x80) !== 0;
      const maskOffset = offset;
      if (masked) offset += 4;
      if (buffered.length < offset + length) return;
      const payload = Buffer.from(buffered.subarray(offset, offset + length));
      if (masked) for (let i = 0; i < length; i++) payload[i] ^= buffered[maskOffset + (i % 4)];
      buffered = buffered.subarray(offset + length);
      if (opcode === 8) {
        const code = payload.length >= 2 ? payload.readUInt16BE(0) : 1005;
        console.log('closed ' + code);
        const reply = Buffer.from([0x88, 2, payload[0] || 3, payload[1] || 232]);
        if (holdClose) {
          heldCloses.push({ socket, reply, gone: () => gone });
        } else {
          socket.end(reply);
        }
        return;
      }
      if (opcode === 1 && fin && payload.toString() === 'report') {
        const text = Buffer.from(JSON.stringify(frames));
        const header = text.length < 126 ? Buffer.from([0x81, text.length])
          : Buffer.from([0x81, 126, text.length >> 8, text.length & 0xff]);
        socket.write(Buffer.concat([header, text]));
        continue;
      }
      frames.push([opcode, fin ? 1 : 0, length, payload.includes(0) ? 'zero' : '']);
    }
  });
}

server.listen(0, '127.0.0.1', () => console.log('port ' + server.address().port));
process.on('SIGTERM', () => process.exit(0));
