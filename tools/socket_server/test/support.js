'use strict';
// Test support: the stand-in as a child process driven over its stdin, and raw game-like
// clients that keep every text frame they receive.

const assert = require('assert');
const path = require('path');
const readline = require('readline');
const { spawn } = require('child_process');
const WebSocket = require('ws');
const { ENDPOINT, eventText } = require('../lib/protocol');

const SERVER = path.join(__dirname, '..', 'server.js');
const PEER = path.join(__dirname, '..', 'peer.js');
const WAIT_MS = 10000;

function within(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(what + ': timed out')), ms); });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Lines of a child's stdout, each parsed, waited for one at a time.
function lineReader(stream) {
  const waiting = [];
  const ready = [];
  readline.createInterface({ input: stream }).on('line', (line) => {
    const value = JSON.parse(line);
    if (waiting.length) waiting.shift()(value);
    else ready.push(value);
  });
  return () => (ready.length ? Promise.resolve(ready.shift()) : new Promise((resolve) => waiting.push(resolve)));
}

async function startServer(args = []) {
  const child = spawn(process.execPath, [SERVER, '--seed', '7', ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
  const next = lineReader(child.stdout);
  const { port } = await within(next(), WAIT_MS, 'server start');
  const server = {
    port, child,
    command: (cmd) => { const a = next(); child.stdin.write(JSON.stringify(cmd) + '\n'); return within(a, WAIT_MS, cmd.cmd); },
    stop: () => new Promise((resolve) => { child.once('exit', resolve); child.stdin.end(); }),
  };
  return server;
}

class Client {
  constructor(port) {
    this.frames = [];
    this.waiters = [];
    this.ws = new WebSocket('ws://127.0.0.1:' + port + ENDPOINT);
    this.ws.on('message', (raw) => {
      const text = raw.toString();
      if (text === '2') { this.ws.send('3'); return; }
      this.frames.push(text);
      this.waiters = this.waiters.filter((w) => !w());
    });
    this.opened = new Promise((resolve, reject) => { this.ws.on('open', resolve); this.ws.on('error', reject); });
    this.closed = new Promise((resolve) => this.ws.on('close', resolve));
  }

  emit(event, data) { this.ws.send(eventText(event, data)); }

  // Resolves with the first frame from `from` on that matches.
  waitFor(match, what, from = 0) {
    const test = typeof match === 'string' ? (t) => t === match : match;
    return within(new Promise((resolve) => {
      const check = () => {
        for (let i = from; i < this.frames.length; ++i) if (test(this.frames[i])) { resolve(this.frames[i]); return true; }
        return false;
      };
      if (!check()) this.waiters.push(check);
    }), WAIT_MS, what || String(match));
  }

  // The frame must arrive (from index `from` on).
  expect(text, from = 0) { return this.waitFor(text, text, from); }

  mark() { return this.frames.length; }

  since(mark) { return this.frames.slice(mark); }

  // Events of that name received since the mark.
  events(name, mark = 0) {
    return this.since(mark).filter((t) => t.startsWith('42["' + name + '"'));
  }

  // Everything the server sent this client before it answers this ping has arrived.
  async sync() {
    const m = this.mark();
    this.emit('ping');
    await this.waitFor((t) => t === '42["pong"]', 'pong', m);
  }

  close() { this.ws.close(); return this.closed; }
  drop() { this.ws.terminate(); return this.closed; }
}

// Payload of the first event of that name from the mark on.
function payload(frame) {
  return JSON.parse(frame.slice(2))[1];
}

// A connected, authenticated player with its car sent; resolves with the client, its id set.
async function player(server, { qv, name, car = 0 }) {
  const c = new Client(server.port);
  await within(c.opened, WAIT_MS, 'open');
  c.emit('socketauth', { t: '', qv_id: qv });
  const reg = await c.waitFor((t) => t.startsWith('42["register"'), 'register');
  c.id = payload(reg).i;
  c.name = name;
  c.emit('getPlayerInfo', { un: name, np: name + ' plate', coi: 2, ci: car, wi: 3, li: 1, s: 0.5, sul: 2, bul: 3, hul: 4, ali: 5 });
  await c.waitFor((t) => t.startsWith('42["racersOnline"'), 'racersOnline');
  return c;
}

function joinRecord(over) {
  return Object.assign({ r: 'global', b: 2000, m: 2, mi: 2, h: 0, ri: '', uc: 50000, c: 1, u: '', pl: 0, a: 1, g: 1, trp: 0, trw: 0 }, over);
}

// Every player joins the global room of that size, one after the other, each seeing its own spawn.
async function globalRoom(server, players, size) {
  for (const p of players) {
    p.emit('joinGame', joinRecord({ m: size, u: p.name, c: p.qv }));
    await p.waitFor((t) => t.startsWith('42["spawn",{"i":"' + p.id + '"'), p.name + ' own spawn');
  }
}

async function sendStates(players, l) {
  for (const p of players) p.emit('ChangeLobbyState', { l });
  for (const p of players) for (const q of players) await p.expect(`42["ChangeLobbyState",{"i":"${q.id}","u":${l}}]`);
}

// A global room's players lock the start and load the race.
async function loading(players) {
  await sendStates(players, 6);
  await sendStates(players, 1);
}

// ... and are ready: the race starts.
async function startRace(players) {
  await loading(players);
  await sendStates(players, 2);
  for (const p of players) await p.expect('42["CanStartTheRace"]');
}

module.exports = {
  startServer, Client, player, payload, joinRecord, globalRoom, sendStates, loading, startRace, within, lineReader,
  PEER, SERVER, assert,
};
