#!/usr/bin/env node
// Load benchmark of the stand-in's position relay: N rooms of 5 simulated players on loopback,
// each player sending its position 10 times a second; reports the relay latency (send to
// arrival at each other player of the room: p50, p99, max, every sample kept) overall and by
// how many times a relay crossed Redis (0, 1 or 2), and the servers' CPU use over the run.
// The players run in a few worker processes so that their own event loops add little; a room's
// players share one worker, so sending and arrival are timed on the same clock.
//
// Usage: node bench/load.js [--rooms 100] [--players 5] [--seconds 20] [--workers 4]
//          [--redis URL]   (two stand-ins sharing rooms through that Redis, each room's players
//                           alternating between them, the host first)
// Prints one JSON line with the figures; exits 1 unless every position sent reached every other
// player of its room exactly once.
'use strict';

const fs = require('fs');
const path = require('path');
const readline = require('readline');
const { fork, spawn } = require('child_process');
const WebSocket = require('ws');
const { ENDPOINT, eventText } = require('../lib/protocol');

const SETTLE_MS = 3000;  // after the last send, how long relays still in flight may take

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
}

// ---- a worker: its share of the rooms ----

function connect(port) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket('ws://127.0.0.1:' + port + ENDPOINT, { perMessageDeflate: false });
    const p = { ws, handlers: [] };
    ws.on('message', (raw) => {
      const text = raw.toString();
      if (text === '2') { ws.send('3'); return; }
      if (!text.startsWith('42')) return;
      const [name, data] = JSON.parse(text.slice(2));
      for (const h of p.handlers) h(name, data);
    });
    ws.on('open', () => resolve(p));
    ws.on('error', reject);
  });
}

function waitEvent(p, name, test = () => true) {
  return new Promise((resolve) => {
    const h = (n, d) => {
      if (n === name && test(d)) { p.handlers.splice(p.handlers.indexOf(h), 1); resolve(d); }
    };
    p.handlers.push(h);
  });
}

async function register(p, qv) {
  const reg = waitEvent(p, 'register');
  p.ws.send(eventText('socketauth', { t: '', qv_id: qv }));
  p.id = (await reg).i;
  p.ws.send(eventText('getPlayerInfo', { un: 'L' + qv, np: '', coi: 0, ci: 0, wi: 0, li: 0, s: 0, sul: 1, bul: 1, hul: 1, ali: 0 }));
}

const join = (r, m, h, ri, qv) => ({ r, b: 2000, m, mi: 2, h, ri, uc: 50000, c: qv, u: 'L' + qv, pl: 0, a: 1, g: 1, trp: 0, trw: 0 });

// A growing list of latencies in ms.
class Samples {
  constructor() { this.data = new Float64Array(1 << 16); this.length = 0; }
  push(v) {
    if (this.length === this.data.length) {
      const bigger = new Float64Array(this.data.length * 2);
      bigger.set(this.data);
      this.data = bigger;
    }
    this.data[this.length++] = v;
  }
  values() { return this.data.subarray(0, this.length); }
}

async function worker({ ports, rooms, players, first, seconds }) {
  const byHops = [new Samples(), new Samples(), new Samples()];
  const all = [];
  const byId = new Map();
  let expected = 0;  // relays owed so far: each position sent times the others of its room
  let received = 0;
  let duplicates = 0;
  for (let r = 0; r < rooms; ++r) {
    // Private rooms keep each room's players in this worker; with two servers they alternate.
    // The room lives where its host (the first) is connected.
    const members = [];
    for (let k = 0; k < players; ++k) {
      const node = (r + k) % ports.length;
      const p = await connect(ports[node]);
      p.node = node;
      await register(p, first + r * players + k);
      members.push(p);
    }
    const host = members[0];
    const code = waitEvent(host, 'getroomid');
    host.ws.send(eventText('joinGame', join('private', players, 1, '', first + r * players)));
    const { r: roomCode } = await code;
    for (let k = 1; k < players; ++k) {
      const own = waitEvent(members[k], 'spawn', (d) => d.i === members[k].id);
      members[k].ws.send(eventText('joinGame', join('private', players, 0, roomCode, first + r * players + k)));
      await own;
    }
    for (const p of members) {
      p.roomNode = host.node;
      p.sent = 0;
      p.seen = new Map();  // sender id -> the last sequence number arrived from it
      byId.set(p.id, p);
      p.handlers.push((name, data) => {
        if (name !== 'updatePosition') return;
        const age = performance.now() - data.p.z;
        const from = byId.get(data.d);
        if (!from || data.p.x <= (p.seen.get(data.d) || 0)) { duplicates++; return; }
        p.seen.set(data.d, data.p.x);
        byHops[Number(from.node !== p.roomNode) + Number(p.node !== p.roomNode)].push(age);
        received++;
      });
      all.push(p);
    }
  }
  process.send({ ready: true });
  await new Promise((resolve) => process.once('message', resolve));
  // The send time rides in the position: x the sequence number, z the time.
  const timers = all.map((p) => setTimeout(() => {
    p.timer = setInterval(() => {
      p.ws.send(eventText('updatePosition', { p: { x: ++p.sent, z: performance.now() }, l: 30, s: 0, m: 1, a: 1, c: 60 }));
      expected += players - 1;
    }, 100);
  }, Math.random() * 100));
  await new Promise((r) => setTimeout(r, seconds * 1000));
  timers.forEach(clearTimeout);
  all.forEach((p) => clearInterval(p.timer));
  const until = performance.now() + SETTLE_MS;
  while (received + duplicates < expected && performance.now() < until) await new Promise((r) => setTimeout(r, 20));
  const sent = all.reduce((n, p) => n + p.sent, 0);
  process.send({ samples: byHops.map((s) => Array.from(s.values())), sent, expected, received, duplicates });
  all.forEach((p) => p.ws.terminate());
}

// ---- the coordinator ----

function startServer(args) {
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout });
  const waiting = [];
  lines.on('line', (line) => waiting.shift()(JSON.parse(line)));
  const next = () => new Promise((resolve) => waiting.push(resolve));
  return next().then(({ port }) => ({
    child, port,
    command: (cmd) => { const a = next(); child.stdin.write(JSON.stringify(cmd) + '\n'); return a; },
  }));
}

function cpuTicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(fields[11]) + Number(fields[12]);  // utime + stime
}

const round = (v) => Math.round(v * 100) / 100;

// Nearest-rank percentiles of sorted samples.
function figures(sorted, total) {
  if (sorted.length === 0) return { relays: 0 };
  const at = (q) => sorted[Math.max(0, Math.ceil(sorted.length * q) - 1)];
  return {
    relays: sorted.length, sharePercent: round((sorted.length / total) * 100),
    p50Ms: round(at(0.5)), p99Ms: round(at(0.99)), maxMs: round(sorted[sorted.length - 1]),
  };
}

async function main() {
  const rooms = Number(option('--rooms', 100));
  const players = Number(option('--players', 5));
  const seconds = Number(option('--seconds', 20));
  const workers = Math.min(rooms, Number(option('--workers', 4)));
  const redis = option('--redis');
  const servers = [];
  if (redis) {
    servers.push(await startServer(['--redis', redis, '--node', 'a']), await startServer(['--redis', redis, '--node', 'b']));
  } else {
    servers.push(await startServer([]));
  }
  for (const s of servers) await s.command({ cmd: 'logging', on: false });
  const ports = servers.map((s) => s.port);
  const kids = [];
  for (let w = 0; w < workers; ++w) {
    const share = Math.floor(rooms / workers) + (w < rooms % workers ? 1 : 0);
    const kid = fork(__filename, ['--worker']);
    const ready = new Promise((resolve) => kid.once('message', resolve));
    kid.send({ ports, rooms: share, players, first: 1 + w * 10000, seconds });
    kids.push({ kid, ready });
  }
  for (const k of kids) await k.ready;
  const before = servers.map((s) => cpuTicks(s.child.pid));
  const t0 = process.hrtime.bigint();
  const results = kids.map((k) => new Promise((resolve) => k.kid.once('message', resolve)));
  kids.forEach((k) => k.kid.send({ go: true }));
  const done = await Promise.all(results);
  const wall = Number(process.hrtime.bigint() - t0) / 1e9;
  const after = servers.map((s) => cpuTicks(s.child.pid));
  const hz = 100;  // USER_HZ on Linux
  const cpu = servers.map((_, i) => Math.round(((after[i] - before[i]) / hz / wall) * 1000) / 10);
  let sent = 0, expected = 0, received = 0, duplicates = 0;
  const hops = [[], [], []];
  for (const d of done) {
    sent += d.sent; expected += d.expected; received += d.received; duplicates += d.duplicates;
    d.samples.forEach((s, h) => { for (const v of s) hops[h].push(v); });
  }
  const sorted = hops.map((s) => Float64Array.from(s).sort());
  const everything = Float64Array.from(hops.flat()).sort();
  const overall = figures(everything, received);
  const report = {
    rooms, players, seconds, servers: servers.length, sent, expectedRelays: expected, relayed: received,
    lost: expected - received, duplicates,
    p50Ms: overall.p50Ms, p99Ms: overall.p99Ms, maxMs: overall.maxMs,
    byRedisCrossings: Object.fromEntries(sorted.map((s, h) => [h, figures(s, received)]).filter(([, f]) => f.relays > 0)),
    serverCpuPercent: cpu,
  };
  process.stdout.write(JSON.stringify(report) + '\n');
  kids.forEach((k) => k.kid.kill());
  servers.forEach((s) => s.child.stdin.end());
  process.exit(sent > 0 && received === expected && duplicates === 0 ? 0 : 1);
}

if (process.argv.includes('--worker')) {
  process.once('message', (cfg) => worker(cfg).catch((e) => { console.error(e); process.exit(1); }));
} else {
  main().catch((e) => { console.error(e); process.exit(1); });
}
