#!/usr/bin/env node
// The stand-in server checked against the npm socket.io-client (the version in the lockfile):
// a stock client connects and is given its sid, stays connected beyond the advertised
// heartbeat (so the server's PINGs arrive and its PONGs are taken), gets its acknowledgements
// and its emitted events through; a raw client that answers no PING is closed by the server;
// a CLOSE packet on a WebSocket leaves it open. Exits 0 when all hold.
'use strict';

const assert = require('assert');
const path = require('path');
const readline = require('readline');
const { spawn } = require('child_process');
const { io } = require('socket.io-client');
const WebSocket = require('ws');

const ENDPOINT = '/socket.io/?EIO=4&transport=websocket';
const server = spawn(process.execPath, [path.join(__dirname, 'server.js')], { stdio: ['pipe', 'pipe', 'inherit'] });
const lines = readline.createInterface({ input: server.stdout });
const waiting = [];
lines.on('line', (line) => waiting.shift()(JSON.parse(line)));
const next = () => new Promise((resolve) => waiting.push(resolve));
const command = (cmd) => { const answer = next(); server.stdin.write(JSON.stringify(cmd) + '\n'); return answer; };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const within = (promise, ms, what) => Promise.race([promise, sleep(ms).then(() => { throw new Error(what + ': timed out'); })]);

async function stockClient(port) {
  const socket = io('http://127.0.0.1:' + port, { transports: ['websocket'], reconnection: false });
  await within(new Promise((resolve, reject) => {
    socket.on('connect', resolve);
    socket.on('connect_error', reject);
  }), 5000, 'connect');
  assert.ok(typeof socket.id === 'string' && socket.id.length > 0, 'the CONNECT answer carries a sid');

  const acked = await within(new Promise((resolve) => socket.emit('ask', { a: 1 }, (...args) => resolve(args))), 3000, 'ack');
  assert.deepStrictEqual(acked, [], 'an event that asks for it is acknowledged');

  // A heartbeat of 300 + 300 ms: three intervals later the client must still be connected.
  let disconnected = null;
  socket.on('disconnect', (reason) => { disconnected = reason; });
  await sleep(2000);
  assert.strictEqual(disconnected, null, 'the client stays past the heartbeat');
  assert.ok(socket.connected);

  const log = await command({ cmd: 'log' });
  const received = log.log.filter((e) => e.dir === 'in').map((e) => e.text);
  assert.ok(received.includes('3'), 'the client answered the server\'s PINGs');
  assert.ok(received.some((t) => t.startsWith('420["ask",')), 'the event with an ack id arrived');
  assert.ok(log.log.some((e) => e.dir === 'out' && e.text === '2'), 'the server sent PINGs');
  socket.disconnect();
}

async function silentClient(port) {
  const ws = new WebSocket('ws://127.0.0.1:' + port + ENDPOINT);
  ws.on('message', (data) => {
    if (data.toString() === '2') return;  // never answers a PING
  });
  await within(new Promise((resolve) => ws.on('open', resolve)), 3000, 'open');
  ws.send('1');  // CLOSE: ignored on a WebSocket
  await sleep(200);
  assert.strictEqual(ws.readyState, WebSocket.OPEN, 'a CLOSE packet leaves the WebSocket open');
  const closed = await within(new Promise((resolve) => ws.on('close', resolve)), 3000, 'ping timeout');
  assert.ok(closed !== undefined, 'a client that answers no PING is closed');
}

(async () => {
  const { port } = await next();
  await command({ cmd: 'heartbeat', intervalMs: 300, timeoutMs: 300 });
  await stockClient(port);
  await silentClient(port);
})().then(() => {
  server.stdin.end();
  process.exit(0);
}, (e) => {
  console.error('conformance: ' + (e.stack || e));
  server.kill();
  process.exit(1);
});
