#!/usr/bin/env node
// Stand-in for the game server's socket transport, for tests: socket.io packets over Engine.IO 4
// on a WebSocket at "/socket.io/?EIO=4&transport=websocket", decoded and encoded by the
// protocol's own parsers. It sends OPEN, takes events without a CONNECT first, answers PINGs
// with PONGs and records every packet with its time.
//
// Driven over stdin/stdout, one JSON object per line: the first output line is {"port":N};
// then every command line gets one answer line. The process ends when stdin closes.
//
// Usage: node server.js [--tls DIR [--tls-name NAME]]
//   --tls DIR       make a test CA (DIR/ca.pem), a second unrelated CA (DIR/other-ca.pem) and a
//                   certificate signed by the first for localhost and 127.0.0.1, and speak wss
//   --tls-name NAME the certificate names only NAME instead
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const https = require('https');
const path = require('path');
const readline = require('readline');
const { spawnSync } = require('child_process');
const { WebSocketServer } = require('ws');
const eio = require('engine.io-parser');
const sio = require('socket.io-parser');

const ENDPOINT = '/socket.io/?EIO=4&transport=websocket';

function option(name) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : undefined;
}

function openssl(args, cwd) {
  const r = spawnSync('openssl', args, { cwd, stdio: ['ignore', 'ignore', 'pipe'] });
  if (r.status !== 0) throw new Error('openssl ' + args[0] + ': ' + r.stderr);
}

function makeCa(dir, name, cn) {
  openssl(['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', name + '-key.pem', '-out', name + '.pem', '-days', '2', '-subj', '/CN=' + cn,
    '-addext', 'basicConstraints=critical,CA:TRUE',
    '-addext', 'keyUsage=critical,keyCertSign,cRLSign'], dir);
}

function makeCertificates(dir, certName) {
  fs.mkdirSync(dir, { recursive: true });
  makeCa(dir, 'ca', 'overlane test CA');
  makeCa(dir, 'other-ca', 'unrelated test CA');
  const names = certName ? 'DNS:' + certName : 'DNS:localhost,IP:127.0.0.1';
  fs.writeFileSync(path.join(dir, 'ext.cnf'),
    'subjectAltName=' + names + '\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n');
  openssl(['req', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', 'key.pem', '-out', 'server.csr', '-subj', '/CN=' + (certName || 'localhost')], dir);
  openssl(['x509', '-req', '-in', 'server.csr', '-CA', 'ca.pem', '-CAkey', 'ca-key.pem',
    '-CAcreateserial', '-out', 'cert.pem', '-days', '2', '-extfile', 'ext.cnf'], dir);
  return { key: fs.readFileSync(path.join(dir, 'key.pem')), cert: fs.readFileSync(path.join(dir, 'cert.pem')) };
}

const started = process.hrtime.bigint();
const now = () => Number(process.hrtime.bigint() - started) / 1e6;  // ms since start

const state = {
  holdPongs: false,
  handshakeDelayMs: 0,   // < 0: never answer the upgrade
  rejectUpgrades: false,
};
const log = [];        // every packet and transport event, with its time
const attempts = [];   // times of upgrade requests
const clients = new Map();
const heldSockets = new Set();
let nextClient = 1;

function record(entry) {
  entry.t = now();
  log.push(entry);
}

function sendText(client, text) {
  record({ client: client.id, dir: 'out', text });
  client.ws.send(text);
}

function encodeEngine(type, data) {
  let out = '';
  eio.encodePacket({ type, data }, false, (encoded) => { out = encoded; });
  return out;
}

function encodeSocket(packet) {
  const encoded = new sio.Encoder().encode(packet);
  if (encoded.length !== 1 || typeof encoded[0] !== 'string') throw new Error('binary packet');
  return encoded[0];
}

// What the protocol's parsers make of a received text frame.
function decodeText(text) {
  const engine = eio.decodePacket(text);
  const out = { engineType: engine.type };
  if (typeof engine.data === 'string') out.engineData = engine.data;
  if (engine.type !== 'message') return out;
  try {
    if (typeof engine.data !== 'string') throw new Error('no socket packet');
    const p = new sio.Decoder().decodeString(engine.data);
    out.socket = { type: p.type, nsp: p.nsp, id: p.id === undefined ? null : p.id };
    if (p.attachments !== undefined) out.socket.attachments = p.attachments;
    if (p.data !== undefined) out.socket.data = p.data;
  } catch (e) {
    out.socketError = String(e.message || e);
  }
  return out;
}

function onClientMessage(client, data, isBinary) {
  const text = data.toString();
  const decoded = decodeText(text);
  record({ client: client.id, dir: 'in', text, binary: isBinary, decoded });
  switch (decoded.engineType) {
    case 'ping':
      if (!state.holdPongs) sendText(client, encodeEngine('pong', decoded.engineData));
      break;
    case 'close':
      client.ws.close();
      break;
    case 'message':
      // A little later, so that the CLOSE packet that follows is still read and recorded.
      if (decoded.socket && decoded.socket.type === sio.PacketType.DISCONNECT) setTimeout(() => client.ws.close(), 100);
      break;
    default:
      break;
  }
}

function onConnection(ws) {
  const client = { id: nextClient++, ws, sid: crypto.randomBytes(15).toString('base64url') };
  clients.set(client.id, client);
  record({ client: client.id, dir: 'event', event: 'connection' });
  ws.on('message', (data, isBinary) => onClientMessage(client, data, isBinary));
  ws.on('pong', () => record({ client: client.id, dir: 'in', control: 'pong' }));
  ws.on('ping', () => record({ client: client.id, dir: 'in', control: 'ping' }));
  ws.on('close', (code) => {
    clients.delete(client.id);
    record({ client: client.id, dir: 'event', event: 'close', code });
  });
  ws.on('error', () => {});
  sendText(client, encodeEngine('open', JSON.stringify({
    sid: client.sid, upgrades: [], pingInterval: 25000, pingTimeout: 20000, maxPayload: 1000000,
  })));
}

const tlsDir = option('--tls');
const server = tlsDir ? https.createServer(makeCertificates(tlsDir, option('--tls-name'))) : http.createServer();
server.on('request', (req, res) => { res.writeHead(404); res.end(); });
const wss = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 * 1024 });

server.on('upgrade', (req, socket, head) => {
  attempts.push(now());
  socket.on('error', () => {});
  if (req.url !== ENDPOINT) {
    socket.end('HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n');
    return;
  }
  if (state.rejectUpgrades) {
    socket.end('HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n');
    return;
  }
  if (state.handshakeDelayMs < 0) {
    heldSockets.add(socket);
    socket.on('close', () => heldSockets.delete(socket));
    return;
  }
  setTimeout(() => {
    if (socket.destroyed) return;
    wss.handleUpgrade(req, socket, head, onConnection);
  }, state.handshakeDelayMs);
});

function targets(cmd) {
  if (cmd.client === undefined) return [...clients.values()];
  const c = clients.get(cmd.client);
  return c ? [c] : [];
}

const commands = {
  decode: (cmd) => decodeText(cmd.text),
  encodeSocket: (cmd) => ({ text: encodeSocket(cmd.packet) }),
  encodeEngine: (cmd) => ({ text: encodeEngine(cmd.type, cmd.data) }),
  emit: (cmd) => {
    const array = cmd.data === undefined ? [cmd.event] : [cmd.event, cmd.data];
    const text = encodeEngine('message', encodeSocket({ type: sio.PacketType.EVENT, nsp: '/', data: array }));
    const to = targets(cmd);
    to.forEach((c) => sendText(c, text));
    return { sent: to.length, text };
  },
  send: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => sendText(c, cmd.text));
    return { sent: to.length };
  },
  sendFragments: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => {
      record({ client: c.id, dir: 'out', text: cmd.parts.join(''), fragments: cmd.parts.length });
      cmd.parts.forEach((part, i) => c.ws.send(part, { fin: i === cmd.parts.length - 1 }));
    });
    return { sent: to.length };
  },
  ping: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => sendText(c, encodeEngine('ping')));
    return { sent: to.length };
  },
  wsPing: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => { record({ client: c.id, dir: 'out', control: 'ping' }); c.ws.ping(); });
    return { sent: to.length };
  },
  holdPongs: (cmd) => { state.holdPongs = !!cmd.on; return {}; },
  handshakeDelay: (cmd) => { state.handshakeDelayMs = cmd.ms; return {}; },
  rejectUpgrades: (cmd) => { state.rejectUpgrades = !!cmd.on; return {}; },
  drop: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => c.ws.terminate());
    heldSockets.forEach((s) => s.destroy());
    return { dropped: to.length };
  },
  log: () => ({ now: now(), log, attempts, clients: clients.size }),
  clearLog: () => { log.length = 0; attempts.length = 0; return {}; },
};

function answer(line) {
  let cmd;
  try {
    cmd = JSON.parse(line);
    const run = commands[cmd.cmd];
    if (!run) throw new Error('unknown command ' + cmd.cmd);
    return JSON.stringify(Object.assign({ ok: true }, run(cmd)));
  } catch (e) {
    return JSON.stringify({ ok: false, error: String(e.message || e) });
  }
}

server.listen(0, '127.0.0.1', () => {
  process.stdout.write(JSON.stringify({ port: server.address().port }) + '\n');
  const input = readline.createInterface({ input: process.stdin });
  input.on('line', (line) => process.stdout.write(answer(line) + '\n'));
  input.on('close', () => process.exit(0));
});
