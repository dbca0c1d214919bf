#!/usr/bin/env node
// A scripted player for the multiplayer tests: one WebSocket to the game server speaking the
// game's own framing (no CONNECT packet, events as "42[...]", the server's PINGs answered), that
// authenticates, registers, joins a room and, with --auto, goes through the lobby and the race
// as the game does: the lobby countdown, RaceLoading, RaceReady, positions every 0.1 s from
// "CanStartTheRace", the finish (or a leave or drop mid-race) and ResultDone.
//
// Every event it receives is printed as one JSON line {"t":ms,"event":name,"data":payload};
// its own steps as {"t":ms,"status":...}. JSON lines on stdin drive it further (see COMMANDS).
//
// Usage: node peer.js --port N | --url WS_URL
//   [--qv N] [--name TEXT] [--car N] [--cash N]
//   [--room global|host|join:CODE] [--size N] [--bet N]
//   [--auto] [--ready] [--countdown S] [--wait S] [--load S]
//   [--race S] [--time S] [--penalty S] [--speed M_PER_S] [--leave-after S] [--drop-after S]
//   [--quit-after-result] [--quiet-positions]
'use strict';

const readline = require('readline');
const WebSocket = require('ws');
const { ENDPOINT, eventText, decodeText } = require('./lib/protocol');

function options(argv) {
  const o = {};
  for (let i = 2; i < argv.length; ++i) {
    const a = argv[i];
    if (!a.startsWith('--')) continue;
    const key = a.slice(2);
    const next = argv[i + 1];
    if (next === undefined || next.startsWith('--')) o[key] = true;
    else { o[key] = next; ++i; }
  }
  return o;
}

const opt = options(process.argv);
const number = (v, d) => (v === undefined ? d : Number(v));
const url = opt.url || ('ws://127.0.0.1:' + opt.port + ENDPOINT);
const me = {
  qv: number(opt.qv, 2000 + (process.pid % 1000)),
  name: opt.name || 'Peer',
  car: number(opt.car, 0),
  cash: number(opt.cash, 50000),
  room: opt.room || 'global',
  size: opt.size === undefined ? null : number(opt.size),
  bet: number(opt.bet, 2000),
  countdown: number(opt.countdown, 10),
  wait: number(opt.wait, 10),
  load: number(opt.load, 0.5),
  race: number(opt.race, 5),
  speed: number(opt.speed, 40),
};

const started = Date.now();
const out = (o) => process.stdout.write(JSON.stringify(Object.assign({ t: Date.now() - started }, o)) + '\n');
const status = (s, extra) => out(Object.assign({ status: s }, extra));

// What the peer knows of its room, as the game keeps it.
const room = { id: null, size: 0, players: new Map(), lockedByOther: false, host: false, code: '' };
const race = { loading: false, started: false, startTime: 0, z: 0, finished: false, timers: [] };
let countdownTimer = null;
let waitTimer = null;
let positionTimer = null;

const ws = new WebSocket(url, { rejectUnauthorized: !opt.insecure });

function emit(event, data) {
  if (ws.readyState === WebSocket.OPEN) ws.send(eventText(event, data));
}

function state(l) { emit('ChangeLobbyState', { l }); }

function joinRecord() {
  const kind = me.room === 'global' ? 'global' : 'private';
  const host = me.room === 'host';
  const code = me.room.startsWith('join:') ? me.room.slice(5) : '';
  return {
    r: kind, b: kind === 'global' ? 2000 : me.bet, m: me.size || (kind === 'global' ? room.size : 2), mi: 2, h: host ? 1 : 0, ri: code,
    uc: me.cash, c: me.qv, u: me.name, pl: 0, a: 1, g: 1, trp: 0, trw: 0,
  };
}

function playerRecord() {
  return { un: me.name, np: me.name, coi: 0, ci: me.car, wi: 0, li: 0, s: 0, sul: 1, bul: 1, hul: 1, ali: 0 };
}

function after(seconds, fn) {
  const t = setTimeout(fn, seconds * 1000);
  race.timers.push(t);
  return t;
}

// ---- the lobby, as the game runs it ----

function present() { return room.players.size; }

function allReady() {
  for (const p of room.players.values()) if (!p.ready) return false;
  return true;
}

function lobbyCheck() {
  if (!opt.auto || race.loading) return;
  const full = present() === room.size && room.size > 0;
  const go = me.room !== 'global' ? full && allReady() : full || room.lockedByOther;
  if (go && !countdownTimer) {
    clearTimeout(waitTimer);
    waitTimer = null;
    const lockIn = Math.max(0, me.countdown - 5);
    if (me.room === 'global') after(lockIn, () => { if (!room.lockedByOther) state(6); });
    countdownTimer = after(me.countdown, () => {
      race.loading = true;
      status('race loading');
      state(1);
      emit('updateTotalRacesPlayed');
      after(me.load, () => { status('race ready'); state(2); });
    });
    status('countdown', { seconds: me.countdown });
  } else if (!go && countdownTimer && !room.lockedByOther) {
    clearTimeout(countdownTimer);
    countdownTimer = null;
    status('countdown stopped');
  }
  // The global room's wait for more players.
  if (me.room === 'global' && !go && present() >= 2 && !waitTimer) {
    waitTimer = after(me.wait, () => { status('wait over'); state(6); room.lockedByOther = true; lobbyCheck(); });
  }
}

// ---- the race ----

function sendPosition() {
  const elapsed = (Date.now() - race.startTime) / 1000;
  race.z = me.speed * elapsed;
  emit('updatePosition', { p: { x: 1.75, z: Math.round(race.z * 100) / 100 }, l: me.speed, s: 0, m: 1, a: 1, c: 60 });
}

function positions(on) {
  clearInterval(positionTimer);
  positionTimer = on ? setInterval(sendPosition, 100) : null;
}

function finish(record) {
  if (race.finished) return;
  race.finished = true;
  positions(false);
  const elapsed = (Date.now() - race.startTime) / 1000;
  const rt = number(opt.time, Math.round(elapsed * 100) / 100);
  emit('RaceCompleted', Object.assign({ rt, m: me.speed, p: me.room === 'global' ? 50 : 0, pt: number(opt.penalty, 0), c: 'Y', o: 0 }, record));
  state(4);
  status('finished', { rt });
}

function onRaceStart() {
  race.started = true;
  race.startTime = Date.now();
  state(3);
  if (!opt.auto) return;
  positions(true);
  if (opt['leave-after'] !== undefined) after(number(opt['leave-after']), () => leave());
  else if (opt['drop-after'] !== undefined) after(number(opt['drop-after']), () => drop());
  else after(me.race, () => finish({}));
}

// ---- received events ----

function onEvent(name, data) {
  if (!(opt['quiet-positions'] && name === 'updatePosition')) out({ event: name, data });
  switch (name) {
    case 'socketauth':
      break;
    case 'register':
      room.size = me.size || Number(data.m);
      emit('getPlayerInfo', playerRecord());
      if (opt.room !== undefined || opt.auto) emit('joinGame', joinRecord());
      break;
    case 'getroomid':
      room.code = data.r;
      room.size = Number(data.mp);
      status('room code', { code: data.r });
      break;
    case 'spawn': {
      room.size = Number(data.mp) || room.size;
      room.players.set(data.i, { index: data.index, ready: Number(data.pr) === 1, name: data.un });
      if (data.i === me.id) {
        room.host = Number(data.h) === 1;
        emit('getRaceDetails');
        if (opt.ready) emit('PlayerReady', { p: 1 });
      }
      lobbyCheck();
      break;
    }
    case 'PlayerReady': {
      const p = room.players.get(data.i);
      if (p) p.ready = Number(data.p) === 1;
      lobbyCheck();
      break;
    }
    case 'getRaceDetails':
      emit('updateRaceDetails', { w: data.won, p: data.played });
      break;
    case 'ChangeLobbyState':
      if (Number(data.u) === 6) { room.lockedByOther = true; lobbyCheck(); }
      break;
    case 'disconnected':
      if (!race.loading) room.players.delete(data.i);
      lobbyCheck();
      break;
    case 'kickout':
      if (data.i === me.id) { status('kicked'); leave(); }
      break;
    case 'CanStartTheRace':
      onRaceStart();
      break;
    case 'calculateTheResult':
      positions(false);
      state(5);
      status('result');
      if (opt['quit-after-result']) leave();
      break;
    default:
      break;
  }
}

function leave() {
  positions(false);
  if (ws.readyState === WebSocket.OPEN) {
    ws.send('41');  // socket.io DISCONNECT for "/"
    ws.send('1');   // Engine.IO CLOSE
    ws.close();
  }
}

function drop() {
  positions(false);
  ws.terminate();
}

ws.on('open', () => {
  status('open');
  emit('socketauth', { t: '', qv_id: me.qv });
});

ws.on('message', (raw) => {
  const text = raw.toString();
  const d = decodeText(text);
  if (d.engineType === 'ping') { ws.send('3'); return; }
  if (d.engineType !== 'message' || !d.socket || !Array.isArray(d.socket.data)) return;
  const [name, data] = d.socket.data;
  if (name === 'register') me.id = String(data.i);
  onEvent(name, data);
});

ws.on('close', (code) => {
  status('closed', { code });
  race.timers.forEach(clearTimeout);
  positions(false);
  process.exit(0);
});
ws.on('error', (e) => status('error', { error: String(e.message || e) }));

// Malformed events a test may ask for: what a broken or hostile client could send.
const MALFORMED = {
  badTaunt: () => emit('EmojiTaunt', { e: 99 }),
  negativeTaunt: () => emit('EmojiTaunt', { e: -1 }),
  textState: () => emit('ChangeLobbyState', { l: 'x' }),
  bigState: () => emit('ChangeLobbyState', { l: 1e9 }),
  hugeArrayPosition: () => emit('updatePosition', { p: { x: new Array(100000).fill(1), z: 0 }, l: 0, s: 0, m: 0, a: 0, c: 0 }),
  stringPosition: () => emit('updatePosition', { p: 'here', l: 'fast' }),
  infinitePosition: () => ws.send('42["updatePosition",{"p":{"x":1e999,"z":0},"l":0,"s":0,"m":0,"a":0,"c":0}]'),
  hugeName: () => emit('PlayerReady', { p: 1, u: 'x'.repeat(100000) }),
  badBet: () => emit('OnPrivateBetAmountChanged', { b: 12345 }),
  badLocation: () => emit('ChangeLocation', { l: 9, ri: 0 }),
  badRoad: () => emit('ChangeLocation', { l: 1, ri: 50 }),
  badTile: () => emit('UpdateTiles', { t: -5 }),
  kickNobody: () => emit('kickout', { i: 'nobody' }),
  negativeTime: () => emit('RaceCompleted', { rt: -1, m: 0, p: 0, pt: 0, c: 'Y', o: 0 }),
  arrayPayload: () => emit('ChangeLobbyState', [1, 2, 3]),
  notJson: () => ws.send('42["ChangeLobbyState",{l:'),
  unknownEvent: () => emit('noSuchEvent', { x: 1 }),
};

// stdin: one JSON command per line.
const COMMANDS = {
  emit: (c) => emit(c.event, c.data),
  send: (c) => ws.send(c.text),
  state: (c) => state(c.l),
  ready: (c) => emit('PlayerReady', { p: c.p === undefined ? 1 : c.p }),
  join: (c) => { if (c.room) me.room = c.room; if (c.size) me.size = c.size; emit('joinGame', joinRecord()); },
  positions: (c) => positions(c.on !== false),
  start: () => { race.startTime = Date.now(); },
  finish: (c) => { race.finished = false; finish(c.record || {}); },
  malformed: (c) => { const f = MALFORMED[c.kind]; if (!f) throw new Error('unknown kind ' + c.kind); f(); },
  leave: () => leave(),
  drop: () => drop(),
  quit: () => { leave(); setTimeout(() => process.exit(0), 200); },
};

readline.createInterface({ input: process.stdin }).on('line', (line) => {
  try {
    const c = JSON.parse(line);
    const run = COMMANDS[c.cmd];
    if (!run) throw new Error('unknown command ' + c.cmd);
    run(c);
    status('done', { cmd: c.cmd });
  } catch (e) {
    status('error', { error: String(e.message || e) });
  }
});
