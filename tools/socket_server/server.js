#!/usr/bin/env node
// Stand-in for the game server, for tests and local play: its HTTP API (one POST per endpoint,
// the form field "data" holding JSON), the small connectivity file, and socket.io packets over
// Engine.IO 4 on a WebSocket at "/socket.io/?EIO=4&transport=websocket", decoded and encoded by
// the protocol's own parsers. It behaves as a socket.io 4 server does (CONNECT answered with
// its sid, a CONNECT to another namespace than "/" refused, its own PINGs at the advertised
// interval, a client that stays silent closed, acks answered, binary events put together from
// their attachments, a frame beyond the advertised maxPayload closing the connection, a CLOSE
// packet ignored on a WebSocket), with two tolerances the game's client
// needs: events are taken without a CONNECT before them, and the client's own PINGs are
// answered with PONGs. It answers the game's handshake ("socketauth", then "register",
// "getweekid" and "racersOnline"), runs the multiplayer rooms (lib/rooms.js, reached through
// lib/hub.js) and records every request and packet with its time.
//
// Driven over stdin/stdout, one JSON object per line: the first output line is {"port":N};
// then every command line gets one answer line. The process ends when stdin closes, unless
// --serve is given.
//
// Usage: node server.js [--port N] [--serve] [--no-rooms] [--seed N] [--tls DIR [--tls-name NAME]]
//   --port N        listen on N instead of a free port
//   --no-rooms      leave the game's room events unanswered (a test that plays the server by
//                   hand; {"cmd":"roomConfig","on":false} does the same)
//   --seed N        fix the rooms' draws (locations, road starts, lighting, traffic, room codes)
//   --redis URL     share rooms with the other processes on that Redis (redis://127.0.0.1:6379)
//   --node NAME     this process's name among them (ids of its players and rooms start with it)
//   --public-url U  the socket address "multiplayer_config" hands out (a load balancer's)
//   --serve         for local play: keep running without stdin, say the addresses on stderr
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
const { ENDPOINT, PacketType, encodeEngine, encodeSocket, eventText, decodeEngine, decodeText, socketDecoder } = require('./lib/protocol');
const { Hub } = require('./lib/hub');
const { readProfile } = require('./lib/rooms');
const { seeded } = require('./lib/random');
const { int } = require('./lib/validate');
const { leaderboardRows } = require('./lib/leaderboard');
const { RedisBus, RedisDirectory, RedisAccounts } = require('./lib/cluster');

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
  pingIntervalMs: 25000, // advertised in OPEN and kept to
  pingTimeoutMs: 20000,
  heartbeat: true,       // the server sends its own PINGs
  auth: 'S',             // the "socketauth" answer's a
  roomSize: 5,           // "register" m
  weekId: 7,
  racersOnline: 3,
  handshake: true,       // answer "socketauth" with the handshake
  autoAck: true,         // acknowledge every event that asks for it, with no arguments
  logging: true,         // record packets and requests (the load benchmark turns it off)
  // The rooms answer the game's room events ("joinGame", "ping", ...); off, a test scripts them.
  rooms: !process.argv.includes('--no-rooms'),
};
// Advertised in OPEN and kept to: engine.io's default maxHttpBufferSize.
const MAX_PAYLOAD = 1000000;
const log = [];        // every packet, HTTP request and transport event, with its time
const attempts = [];   // times of upgrade requests
const clients = new Map();
const heldSockets = new Set();
const heldRequests = new Set();
let nextClient = 1;

function record(entry) {
  if (!state.logging) return;
  entry.t = now();
  log.push(entry);
}

// What one turn of the event loop sends to a socket leaves in one write at its end: a relay's
// frames to its receivers cost fewer system calls when many are due at once.
const corked = new Set();
function uncorkAll() {
  const sockets = [...corked];
  corked.clear();
  for (const socket of sockets) socket.uncork();
}

function sendText(client, text) {
  if (state.logging) record({ client: client.id, dir: 'out', text });
  if (!corked.has(client.socket)) {
    if (corked.size === 0) setImmediate(uncorkAll);
    client.socket.cork();
    corked.add(client.socket);
  }
  client.ws.send(text);
}

const players = new Map();  // player id -> client of this process
const redisUrl = option('--redis');
// Ids of players and rooms carry the process's name when processes share rooms.
const node = option('--node') || (redisUrl ? crypto.randomBytes(3).toString('hex') : '');
const seed = option('--seed');
const random = seeded(seed === undefined ? crypto.randomBytes(4).readUInt32LE() : Number(seed));
const bus = redisUrl ? new RedisBus(redisUrl, node, record) : null;
const hub = new Hub({
  node,
  random,
  now,
  week: () => state.weekId,
  log: record,
  bus,
  directory: bus ? new RedisDirectory(bus, random) : undefined,
  accounts: bus ? new RedisAccounts(bus) : undefined,
  deliver: (playerId, text) => {
    const client = players.get(playerId);
    if (client && client.ws.readyState === client.ws.OPEN) sendText(client, text);
  },
});

function emitTo(client, event, data) {
  sendText(client, eventText(event, data));
}

// The game's handshake: the authentication is answered, then the player is registered; then
// the rooms take the player's events.
function onGameEvent(client, name, data) {
  if (!state.handshake) return;
  if (name === 'socketauth') {
    emitTo(client, 'socketauth', { a: state.auth });
    // A refusal, bare or quoted, registers nobody.
    if (String(state.auth).replace(/"/g, ' ').trim() === 'E') return;
    if (!client.playerId) {
      client.playerId = hub.prefix + 'p' + client.id;
      client.account = (data && int(data.qv_id, 0, 2147483647)) || 0;
      client.profile = readProfile({});
      players.set(client.playerId, client);
      hub.register(client);
    }
    emitTo(client, 'register', { i: client.playerId, m: state.roomSize });
  } else if (name === 'getPlayerInfo') {
    if (client.playerId) client.profile = readProfile(data);
    emitTo(client, 'getweekid', { weekid: state.weekId });
    emitTo(client, 'racersOnline', { ro: state.racersOnline });
  } else if (!state.rooms) {
    // A test that plays the server by hand answers room events itself.
  } else if (name === 'ping') {
    emitTo(client, 'pong');
  } else {
    hub.onEvent(client, name, data);
  }
}

// The only namespace served; a stock server refuses a CONNECT to any other.
const NAMESPACE = '/';

function sendSocket(client, packet) {
  sendText(client, encodeEngine('message', encodeSocket(packet)));
}

function onSocketPacket(client, socket) {
  if (socket.nsp !== NAMESPACE) {
    if (socket.type === PacketType.CONNECT) {
      sendSocket(client, { type: PacketType.CONNECT_ERROR, nsp: socket.nsp, data: { message: 'Invalid namespace' } });
    }
    // Nothing else reaches a namespace that was never joined.
    return;
  }
  switch (socket.type) {
    case PacketType.CONNECT:
      sendSocket(client, { type: PacketType.CONNECT, nsp: socket.nsp, data: { sid: client.socketSid } });
      break;
    case PacketType.EVENT:
      // A binary event arrives here whole, its attachments in place, as an EVENT.
      if (socket.id !== undefined && state.autoAck) sendSocket(client, { type: PacketType.ACK, nsp: socket.nsp, id: socket.id, data: [] });
      if (Array.isArray(socket.data) && typeof socket.data[0] === 'string') onGameEvent(client, socket.data[0], socket.data[1]);
      break;
    default:
      // DISCONNECT leaves the namespace; the Engine.IO connection stays, as on a socket.io server.
      break;
  }
}

// A stock parser's bound on a binary packet's attachments, checked before any is kept.
const MAX_ATTACHMENTS = 10;

// One MESSAGE packet's data, text or an attachment, to the connection's decoder, and what it
// completes to its handler; a packet the parser refuses is dropped, and a binary event still
// waiting for attachments with it.
function feedSocket(client, data) {
  try {
    const binaryHeader = typeof data === 'string' && /^[56](\d+)-/.exec(data);
    if (binaryHeader && Number(binaryHeader[1]) > MAX_ATTACHMENTS) throw new Error('too many attachments');
    client.decoder.add(data);
  } catch (e) {
    record({ client: client.id, dir: 'event', event: 'bad packet', error: String(e.message || e) });
    client.decoder = socketDecoder((packet) => client.completed.push(packet));
  }
  for (const packet of client.completed.splice(0)) onSocketPacket(client, packet);
}

function onClientMessage(client, data, isBinary) {
  if (isBinary) {
    // Over a WebSocket, Engine.IO sends a binary MESSAGE as a bare binary frame.
    if (state.logging) record({ client: client.id, dir: 'in', binary: true, hex: data.toString('hex') });
    feedSocket(client, data);
    return;
  }
  const text = data.toString();
  if (state.logging) record({ client: client.id, dir: 'in', text, binary: false, decoded: decodeText(text) });
  const engine = decodeEngine(text);
  switch (engine.type) {
    case 'ping':
      // Tolerance: a socket.io 4 server refuses a client's PING ("invalid heartbeat direction").
      if (!state.holdPongs) sendText(client, encodeEngine('pong', typeof engine.data === 'string' ? engine.data : undefined));
      break;
    case 'pong':
      if (client.heartbeat && client.pongTimer) {
        clearTimeout(client.pongTimer);
        client.pongTimer = null;
        schedulePing(client);
      }
      break;
    case 'message':
      if (typeof engine.data === 'string') feedSocket(client, engine.data);
      break;
    default:
      // CLOSE is a polling packet: on a WebSocket engine.io ignores it and the socket stays open.
      break;
  }
}

// The server's heartbeat as engine.io keeps it: a PING one interval after the OPEN or the last
// PONG; no PONG within the time-out closes the client.
function schedulePing(client) {
  client.pingTimer = setTimeout(() => {
    sendText(client, encodeEngine('ping'));
    client.pongTimer = setTimeout(() => {
      record({ client: client.id, dir: 'event', event: 'ping timeout' });
      client.ws.close();
    }, client.pingTimeoutMs);
  }, client.pingIntervalMs);
}

// socket: the TCP socket under ws.
function onConnection(ws, socket) {
  const client = {
    id: nextClient++, ws, socket, sid: crypto.randomBytes(15).toString('base64url'),
    socketSid: crypto.randomBytes(15).toString('base64url'),
    pingIntervalMs: state.pingIntervalMs, pingTimeoutMs: state.pingTimeoutMs, heartbeat: state.heartbeat,
  };
  client.completed = [];  // packets the decoder has put together, not yet handled
  client.decoder = socketDecoder((packet) => client.completed.push(packet));
  clients.set(client.id, client);
  record({ client: client.id, dir: 'event', event: 'connection' });
  ws.on('message', (data, isBinary) => onClientMessage(client, data, isBinary));
  ws.on('pong', () => record({ client: client.id, dir: 'in', control: 'pong' }));
  ws.on('ping', () => record({ client: client.id, dir: 'in', control: 'ping' }));
  ws.on('close', (code) => {
    clearTimeout(client.pingTimer);
    clearTimeout(client.pongTimer);
    clients.delete(client.id);
    if (client.playerId) {
      hub.onClose(client);
      players.delete(client.playerId);
    }
    record({ client: client.id, dir: 'event', event: 'close', code });
  });
  ws.on('error', () => {});
  sendText(client, encodeEngine('open', JSON.stringify({
    sid: client.sid, upgrades: [], pingInterval: client.pingIntervalMs, pingTimeout: client.pingTimeoutMs,
    maxPayload: MAX_PAYLOAD,
  })));
  if (client.heartbeat) schedulePing(client);
}

// ---- HTTP API ----

const ENDPOINTS = ['check_qv_id', 'qv_id_registration', 'verify_otp', 'update_profile', 'multiplayer_config',
  'get_leaderboard_data', 'update_unclaimed_data', 'get_player_progress_data', 'put_player_progress_data',
  'remote_config'];
const CONNECTIVITY_PATH = '/connectivity.json';

// Each endpoint's answer when nothing else is scripted; the race totals and the weeks' points
// come from the rooms' store, so every process answers alike.
async function defaultAnswer(endpoint, data, port) {
  const scheme = tlsDir ? 'wss' : 'ws';
  const qv = (data && Number.isInteger(data.qv_id) && data.qv_id) || 1001;
  switch (endpoint) {
    case 'check_qv_id': {
      const totals = await hub.accounts.get(qv);
      const last = leaderboardRows(await hub.accounts.week(state.weekId - 1), qv, 3);
      return { status: 'S', usertype: 1, qv_id: qv, msg: '', maintenance: 'N', unclaimed: 'N', forced_update: 'N',
        week_id: state.weekId, pWeekWin: { winners: last, dataExist: last.length ? 'Y' : 'N' },
        total_race_played: totals.played, total_race_won: totals.won,
        gender: 'M', display_name: '', avatar_index: 0, maintenance_time: 0, unclaimed_cash: 0 };
    }
    case 'qv_id_registration':
    case 'verify_otp':
    case 'update_profile':
      return { status: 'S', msg: '', qv_id: qv, displayname: (data && data.displayname) || '', avatar_index: 0,
        gender: 'M', maintenance: 'N', maintenance_time: 0, forced_update: 'N', has_progress: 'N' };
    case 'multiplayer_config':
      return { status: 'S', multiplayer_base_url: option('--public-url') || `${scheme}://127.0.0.1:${port}${ENDPOINT}`, forced_update: 'N',
        maintenance: 'N', maintenance_time: 0, voiceChat: 'N', voiceChatForGlobal: 'N', voiceChatForPrivate: 'N',
        updPosDataDur: 0.1, maxPlayersInLobby: 5, maxPlayersInGlobal: 5, maxPlayersInPrivate: 2,
        lobby_wait_time: 10, can_use_wait_timer: 'Y' };
    case 'get_leaderboard_data': {
      const week = (data && int(data.week_id, 0, 1e6)) || state.weekId;
      const winners = leaderboardRows(await hub.accounts.week(week), qv, 10);
      return { week_id: week, winners, stat: '', week_ending_duration: 86400, status: 'S',
        forced_update: 'N', maintenance: 'N', maintenance_time: 0, dataExist: winners.length ? 'Y' : 'N' };
    }
    case 'remote_config':
      return { adDuration: 120, maxAd: 10, status: 'S', maxRewardedAds: 50, mediation: 1, sendChallengeData: 0,
        quiz: 0, offerWall: 0, rewards_banner_url: '', rewards_banner_ver: 0, can_show_rewards_banner: 'N',
        enableAds: 1, sm_ver: 0, sm_title: '', sm_content: '', sm_btn_text: '', sm_url: '' };
    default:
      return { status: 'S' };
  }
}

// Scripted answers by path, used in order; the last one stays until replaced or cleared.
// An answer: {code, json | body, delayMs, drop (end the connection without an answer), hold
// (never answer)}.
const scripted = new Map();

function nextAnswer(path) {
  const list = scripted.get(path);
  if (!list || list.length === 0) return null;
  return list.length > 1 ? list.shift() : list[0];
}

function reply(req, res, answer, fallback) {
  if (answer && answer.hold) {
    const held = { req, res, path: new URL(req.url, 'http://stand-in').pathname, fallback };
    heldRequests.add(held);
    res.on('close', () => heldRequests.delete(held));
    return;
  }
  if (answer && answer.drop) {
    req.socket.destroy();
    return;
  }
  const code = (answer && answer.code) || 200;
  let body;
  if (answer && answer.body !== undefined) body = String(answer.body);
  else body = JSON.stringify(answer && answer.json !== undefined ? answer.json : fallback);
  const send = () => {
    if (res.destroyed) return;
    res.writeHead(code, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(body) });
    res.end(body);
  };
  if (answer && answer.delayMs > 0) setTimeout(send, answer.delayMs);
  else send();
}

function onRequest(req, res) {
  const url = new URL(req.url, 'http://stand-in');
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const text = Buffer.concat(chunks).toString('utf8');
    const endpoint = url.pathname.replace(/^\//, '');
    const entry = { dir: 'http', method: req.method, path: url.pathname, contentType: req.headers['content-type'] || '' };
    if (req.method === 'POST') {
      const form = new URLSearchParams(text);
      entry.fields = [...form.keys()];
      const raw = form.get('data');
      if (raw !== null) {
        entry.raw = raw;
        try { entry.data = JSON.parse(raw); } catch (e) { entry.dataError = String(e.message || e); }
      }
    }
    record(entry);
    const answer = nextAnswer(url.pathname);
    if (url.pathname === CONNECTIVITY_PATH && req.method === 'GET') {
      reply(req, res, answer, { ok: true });
    } else if (ENDPOINTS.includes(endpoint) && req.method === 'POST') {
      defaultAnswer(endpoint, entry.data, server.address().port).then((fallback) => reply(req, res, answer, fallback),
        () => reply(req, res, { code: 500, body: '' }, null));
    } else {
      res.writeHead(404, { 'Content-Length': 0 });
      res.end();
    }
  });
}

const tlsDir = option('--tls');
const server = tlsDir ? https.createServer(makeCertificates(tlsDir, option('--tls-name'))) : http.createServer();
server.on('request', onRequest);
// A frame beyond the advertised maxPayload closes the connection (1009), as on engine.io.
const wss = new WebSocketServer({ noServer: true, maxPayload: MAX_PAYLOAD });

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
    wss.handleUpgrade(req, socket, head, (ws) => onConnection(ws, socket));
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
    const text = encodeEngine('message', encodeSocket({ type: PacketType.EVENT, nsp: '/', data: array }));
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
  // Stops reading what the clients send (their close frames among them) until {on: false}.
  holdReads: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => (cmd.on ? c.socket.pause() : c.socket.resume()));
    return { held: to.length };
  },
  handshakeDelay: (cmd) => { state.handshakeDelayMs = cmd.ms; return {}; },
  rejectUpgrades: (cmd) => { state.rejectUpgrades = !!cmd.on; return {}; },
  // For connections made after it: {intervalMs, timeoutMs, on}; on false sends no PINGs at all.
  heartbeat: (cmd) => {
    if (cmd.intervalMs !== undefined) state.pingIntervalMs = cmd.intervalMs;
    if (cmd.timeoutMs !== undefined) state.pingTimeoutMs = cmd.timeoutMs;
    if (cmd.on !== undefined) state.heartbeat = !!cmd.on;
    return {};
  },
  // The game's handshake: {auth: "S" | "E" | ..., roomSize, weekId, racersOnline, on}.
  handshake: (cmd) => {
    if (cmd.auth !== undefined) state.auth = cmd.auth;
    if (cmd.roomSize !== undefined) state.roomSize = cmd.roomSize;
    if (cmd.weekId !== undefined) state.weekId = cmd.weekId;
    if (cmd.racersOnline !== undefined) state.racersOnline = cmd.racersOnline;
    if (cmd.on !== undefined) state.handshake = !!cmd.on;
    return {};
  },
  autoAck: (cmd) => { state.autoAck = !!cmd.on; return {}; },
  // Scripts the answers of one path ("/check_qv_id", "/connectivity.json"): {path, answers: [...]}
  // or one {path, answer}; no answers returns the path to its default.
  http: (cmd) => {
    const list = cmd.answers || (cmd.answer ? [cmd.answer] : []);
    if (list.length === 0) scripted.delete(cmd.path);
    else scripted.set(cmd.path, list.slice());
    return {};
  },
  // Answers the held requests of {path} with its next scripted answer: {released: how many}.
  release: (cmd) => {
    const held = [...heldRequests].filter((h) => h.path === cmd.path);
    held.forEach((h) => {
      heldRequests.delete(h);
      reply(h.req, h.res, nextAnswer(h.path), h.fallback);
    });
    return { released: held.length };
  },
  drop: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => c.ws.terminate());
    heldSockets.forEach((s) => s.destroy());
    heldRequests.forEach((held) => held.res.destroy());
    return { dropped: to.length };
  },
  // Closes the WebSocket normally, with a close frame.
  close: (cmd) => {
    const to = targets(cmd);
    to.forEach((c) => c.ws.close());
    return { closed: to.length };
  },
  // The rooms this process owns, their members and what was refused.
  rooms: () => ({ rooms: hub.rooms.snapshot(), players: [...players.values()].map((c) => ({ client: c.id, id: c.playerId, account: c.account })) }),
  // {on, startTimeoutMs, resultTimeoutMs, limits}: on switches the rooms on or off (off, a test
  // that plays the server itself sees the room events only in the log); how long a race waits
  // for its last racer to
  // arrive and for its last finisher; limits false lifts the flood limits of the relays (for a
  // game that runs faster than real time).
  roomConfig: (cmd) => {
    if (cmd.on !== undefined) state.rooms = !!cmd.on;
    for (const k of ['startTimeoutMs', 'resultTimeoutMs', 'limits']) if (cmd[k] !== undefined) hub.rooms.config[k] = cmd[k];
    return { on: state.rooms, config: hub.rooms.config };
  },
  // An account's races played and won: {account, played, won} sets them; {account} reads them.
  totals: async (cmd) => {
    if (cmd.played !== undefined || cmd.won !== undefined) await hub.setTotals(cmd.account, cmd);
    return { totals: await hub.accounts.get(cmd.account) };
  },
  logging: (cmd) => { state.logging = !!cmd.on; return {}; },
  requests: () => ({ requests: log.filter((e) => e.dir === 'http') }),
  log: () => ({ now: now(), log, attempts, clients: clients.size }),
  clearLog: () => { log.length = 0; attempts.length = 0; return {}; },
};

async function answer(line) {
  try {
    const cmd = JSON.parse(line);
    const run = commands[cmd.cmd];
    if (!run) throw new Error('unknown command ' + cmd.cmd);
    return JSON.stringify(Object.assign({ ok: true }, await run(cmd)));
  } catch (e) {
    return JSON.stringify({ ok: false, error: String(e.message || e) });
  }
}

// Answers go out in the order of their commands, each after its own has finished.
let answering = Promise.resolve();

const port = Number(option('--port') || 0);
const serve = process.argv.includes('--serve');
const ready = bus ? bus.start((msg) => hub.onBus(msg)) : Promise.resolve();
ready.then(() => server.listen(port, '127.0.0.1', () => {
  const bound = server.address().port;
  process.stdout.write(JSON.stringify({ port: bound }) + '\n');
  if (serve) {
    const base = (tlsDir ? 'https' : 'http') + '://127.0.0.1:' + bound + '/';
    process.stderr.write('stand-in game server on ' + base + ' (socket ' + (tlsDir ? 'wss' : 'ws') +
      '://127.0.0.1:' + bound + ENDPOINT + ')\nstart the game with OVERLANE_GAME_SERVER=' + base + '\n');
  }
  const input = readline.createInterface({ input: process.stdin });
  input.on('line', (line) => {
    answering = answering.then(() => answer(line)).then((text) => process.stdout.write(text + '\n'));
  });
  input.on('close', () => { if (!serve) process.exit(0); });
}), (e) => {
  process.stderr.write('stand-in game server: no Redis at ' + redisUrl + ': ' + (e.message || e) + '\n');
  process.exit(1);
});
