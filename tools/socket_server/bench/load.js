#!/usr/bin/env node
// Load benchmark of the stand-in's position relay: N rooms of 5 simulated players on loopback,
// each player sending its position 10 times a second; reports the relay latency (send to
// arrival at each other player of the room, p50/p99/max) and the server's CPU use over the run.
// The players run in a few worker processes so that their own event loops add little.
//
// Usage: node bench/load.js [--rooms 100] [--players 5] [--seconds 20] [--workers 4]
//          [--redis URL]   (two stand-ins sharing rooms through that Redis, players split)
// Prints one JSON line with the figures; exits 1 if a player missed its relays.
'use strict';

const fs = require('fs');
const path = require('path');
const readline = require('readline');
const { fork, spawn } = require('child_process');
const WebSocket = require('ws');
const { ENDPOINT, eventText } = require('../lib/protocol');

const BUCKET_MS = 0.01;     // latency histogram resolution
const BUCKETS = 20000;      // up to 200 ms; later arrivals land in the last bucket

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

async function worker({ ports, rooms, players, first, seconds }) {
  const hist = new Uint32Array(BUCKETS);
  let received = 0;
  let sent = 0;
  const all = [];
  for (let r = 0; r < rooms; ++r) {
    // Private rooms keep each room's players in this worker; with two servers they alternate.
    const members = [];
    for (let k = 0; k < players; ++k) {
      const p = await connect(ports[(r + k) % ports.length]);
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
      p.got = 0;
      p.handlers.push((name, data) => {
        if (name !== 'updatePosition') return;
        const age = performance.now() - decodeTime(data);
        hist[Math.min(BUCKETS - 1, Math.max(0, Math.floor(age / BUCKET_MS)))]++;
        received++;
        p.got++;
      });
      all.push(p);
    }
  }
  process.send({ ready: true });
  await new Promise((resolve) => process.once('message', resolve));
  const timers = all.map((p) => {
    const start = () => {
      p.timer = setInterval(() => {
        p.ws.send(eventText('updatePosition', encodeTime(performance.now())));
        sent++;
      }, 100);
    };
    return setTimeout(start, Math.random() * 100);
  });
  await new Promise((r) => setTimeout(r, seconds * 1000));
  timers.forEach(clearTimeout);
  all.forEach((p) => clearInterval(p.timer));
  await new Promise((r) => setTimeout(r, 300));
  const starved = all.filter((p) => p.got === 0).length;
  process.send({ hist: Array.from(hist), received, sent, starved });
  all.forEach((p) => p.ws.terminate());
}

// The send time rides in the position: x the whole seconds (mod 1000), z the milliseconds.
function encodeTime(t) {
  const s = Math.floor(t / 1000);
  return { p: { x: s % 1000, z: Math.round((t - s * 1000) * 1000) / 1000 }, l: 30, s: 0, m: 1, a: 1, c: 60 };
}
function decodeTime(d) {
  const now = performance.now();
  const s = Math.floor(now / 1000);
  const sent = s - (((s % 1000) - d.p.x + 1000) % 1000);
  return sent * 1000 + d.p.z;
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

function percentile(hist, total, q) {
  const want = Math.ceil(total * q);
  let seen = 0;
  for (let i = 0; i < hist.length; ++i) {
    seen += hist[i];
    if (seen >= want) return (i + 1) * BUCKET_MS;
  }
  return hist.length * BUCKET_MS;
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
  const hist = new Array(BUCKETS).fill(0);
  let received = 0, sent = 0, starved = 0;
  for (const d of done) {
    d.hist.forEach((n, i) => { hist[i] += n; });
    received += d.received; sent += d.sent; starved += d.starved;
  }
  let max = 0;
  for (let i = 0; i < hist.length; ++i) if (hist[i]) max = (i + 1) * BUCKET_MS;
  const report = {
    rooms, players, seconds, servers: servers.length, sent, relayed: received,
    expectedRelays: sent * (players - 1),
    p50Ms: Math.round(percentile(hist, received, 0.5) * 100) / 100,
    p99Ms: Math.round(percentile(hist, received, 0.99) * 100) / 100,
    maxMs: Math.round(max * 100) / 100,
    serverCpuPercent: cpu,
    playersWithoutRelays: starved,
  };
  process.stdout.write(JSON.stringify(report) + '\n');
  kids.forEach((k) => k.kid.kill());
  servers.forEach((s) => s.child.stdin.end());
  process.exit(starved === 0 && received > 0 ? 0 : 1);
}

if (process.argv.includes('--worker')) {
  process.once('message', (cfg) => worker(cfg).catch((e) => { console.error(e); process.exit(1); }));
} else {
  main().catch((e) => { console.error(e); process.exit(1); });
}
