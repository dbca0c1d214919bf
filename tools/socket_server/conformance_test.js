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
const { io, Manager } = require('socket.io-client');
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

const connected = (socket) => within(new Promise((resolve, reject) => {
  socket.on('connect', resolve);
  socket.on('connect_error', reject);
}), 5000, 'connect');

// What the stand-in logged of its latest connection, in order.
async function lastClientLog() {
  const { log } = await command({ cmd: 'log' });
  const client = Math.max(...log.filter((e) => e.client !== undefined).map((e) => e.client));
  return log.filter((e) => e.client === client);
}

async function binaryEvent(port) {
  const socket = io('http://127.0.0.1:' + port, { transports: ['websocket'], reconnection: false });
  await connected(socket);
  const answered = within(new Promise((resolve) => socket.once('getweekid', resolve)), 3000, 'getweekid');
  const acked = await within(new Promise((resolve) => socket.emit('getPlayerInfo',
    { un: 'Bin', a: Buffer.from([0, 1, 255]), b: Buffer.from('ok') }, (...args) => resolve(args))), 3000, 'binary ack');
  assert.deepStrictEqual(acked, [], 'a binary event that asks for it is acknowledged');
  assert.deepStrictEqual(await answered, { weekid: 7 }, 'the binary event reached its handler');

  const entries = await lastClientLog();
  const inbound = entries.filter((e) => e.dir === 'in' && (e.binary || e.text.startsWith('45')));
  assert.deepStrictEqual(inbound.map((e) => (e.binary ? e.hex : e.text)), [
    '452-0["getPlayerInfo",{"un":"Bin","a":{"_placeholder":true,"num":0},"b":{"_placeholder":true,"num":1}}]',
    '0001ff', '6f6b'], 'the event and its two attachments as separate frames');
  const out = entries.filter((e) => e.dir === 'out').map((e) => e.text);
  assert.ok(out.includes('430[]'), 'the acknowledgement of packet 0');
  assert.ok(out.includes('42["getweekid",{"weekid":7}]'));

  // More attachments than a stock parser takes (10): dropped unanswered, the connection kept.
  const eleven = Array.from({ length: 11 }, (_, i) => Buffer.from([i]));
  socket.emit('getPlayerInfo', { parts: eleven }, () => assert.fail('an 11-attachment event was acknowledged'));
  const after = await within(new Promise((resolve) => socket.emit('ask', (...args) => resolve(args))), 3000, 'ack after');
  assert.deepStrictEqual(after, []);
  const later = await lastClientLog();
  assert.ok(later.some((e) => e.event === 'bad packet' && e.error === 'too many attachments'));
  assert.deepStrictEqual(later.filter((e) => e.dir === 'out' && /^43\d/.test(e.text)).map((e) => e.text), ['430[]', '432[]']);
  socket.disconnect();
}

async function unknownNamespace(port) {
  const manager = new Manager('http://127.0.0.1:' + port, { transports: ['websocket'], reconnection: false });
  const root = manager.socket('/');
  const admin = manager.socket('/admin');
  const refused = within(new Promise((resolve) => admin.on('connect_error', resolve)), 3000, 'connect_error');
  await connected(root);
  const refusal = await refused;
  assert.strictEqual(refusal.message, 'Invalid namespace');
  assert.strictEqual(admin.connected, false);
  assert.ok(root.connected && typeof root.id === 'string', '"/" stays connected beside the refused namespace');
  const out = (await lastClientLog()).filter((e) => e.dir === 'out').map((e) => e.text);
  assert.ok(out.includes('44/admin,{"message":"Invalid namespace"}'), 'the CONNECT_ERROR packet');
  assert.ok(!out.some((t) => t.startsWith('40/admin')), '"/admin" is given no sid');
  root.disconnect();
}

// Advertised maxPayload 1,000,000: a frame of exactly that many bytes is taken, one more closes.
async function maxPayload(port) {
  const socket = io('http://127.0.0.1:' + port, { transports: ['websocket'], reconnection: false });
  await connected(socket);
  const open = JSON.parse((await lastClientLog()).find((e) => e.dir === 'out' && e.text.startsWith('0{')).text.slice(1));
  assert.strictEqual(open.maxPayload, 1000000);
  const frame = (id, pad) => '42' + id + '["big","' + pad + '"]';
  const fits = 'x'.repeat(1000000 - frame(0, '').length);
  assert.strictEqual(frame(0, fits).length, 1000000);
  const acked = await within(new Promise((resolve) => socket.emit('big', fits, (...args) => resolve(args))), 5000, 'ack of the largest frame');
  assert.deepStrictEqual(acked, []);

  const closed = within(new Promise((resolve) => socket.on('disconnect', (reason, details) => resolve({ reason, details }))), 5000, 'close after the oversized frame');
  const over = 'y'.repeat(1000000 - frame(1, '').length + 1);
  socket.emit('big', over, () => assert.fail('the oversized event was acknowledged'));
  const { reason, details } = await closed;
  assert.strictEqual(reason, 'transport close');
  assert.strictEqual(details.context.code, 1009, 'closed as too big');
  const entries = await lastClientLog();
  assert.ok(entries.some((e) => e.dir === 'in' && e.text === frame(0, fits)), 'the 1,000,000-byte frame arrived');
  assert.ok(!entries.some((e) => e.dir === 'in' && e.text && e.text.startsWith('421')), 'the 1,000,001-byte frame was not taken');
}

(async () => {
  const { port } = await next();
  await command({ cmd: 'heartbeat', intervalMs: 300, timeoutMs: 300 });
  await stockClient(port);
  await silentClient(port);
  await command({ cmd: 'heartbeat', intervalMs: 25000, timeoutMs: 20000 });
  await binaryEvent(port);
  await unknownNamespace(port);
  await maxPayload(port);
})().then(() => {
  server.stdin.end();
  process.exit(0);
}, (e) => {
  console.error('conformance: ' + (e.stack || e));
  server.kill();
  process.exit(1);
});
