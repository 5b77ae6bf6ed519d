// A scripted Socket.IO 0.9 server on 127.0.0.1 (no maintained server speaks 0.9 any more): the
// handshake "sid:heartbeat:close:transports" over HTTP and the websocket transport at
// /socket.io/1/websocket/<sid>, over npm's ws 8.
//   node sio09-peer.js
// Prints "port N", then "frame TEXT" for every frame the client sends. It confirms the default
// namespace at once and any namespace joined with "1::/nsp:"; echoes "3" messages and "echo"
// events; answers the event "leave" with a disconnect of that namespace and "bye" by closing.
'use strict';
const http = require('http');
const { WebSocketServer } = require('ws');

const SID = 'abc123';
const server = http.createServer((req, res) => {
  if (req.url.startsWith('/socket.io/1/?')) {
    res.writeHead(200, { 'Content-Type': 'text/plain' });
    res.end(SID + ':2:25:websocket,xhr-polling');
    return;
  }
  res.writeHead(404);
  res.end();
});
const wss = new WebSocketServer({ noServer: true });
server.on('upgrade', (req, socket, head) => {
  if (req.url !== '/socket.io/1/websocket/' + SID) {
    console.log('refused ' + req.url);
    socket.destroy();
    return;
  }
  wss.handleUpgrade(req, socket, head, (ws) => {
    ws.send('1::');
    ws.on('message', (data) => {
      const text = data.toString();
      console.log('frame ' + text);
      const m = /^(\d):([^:]*):([^:]*):?([\s\S]*)$/.exec(text);
      if (!m) return;
      const [, type, , endpoint, payload] = m;
      if (type === '1') ws.send('1::' + endpoint);
      if (type === '3') ws.send('3::' + endpoint + ':' + payload);
      if (type === '5') {
        const event = JSON.parse(payload);
        if (event.name === 'echo') ws.send('5::' + endpoint + ':' + JSON.stringify({ name: 'echo', args: event.args }));
        if (event.name === 'leave') ws.send('0::' + endpoint);
        if (event.name === 'bye') ws.close();
        if (event.name === 'junk') ['5', '5::', '5:::{', '5:::{"name":"x",', '3'].forEach((f) => ws.send(f));
      }
    });
  });
});
server.listen(0, '127.0.0.1', () => console.log('port ' + server.address().port));
process.on('SIGTERM', () => process.exit(0));
