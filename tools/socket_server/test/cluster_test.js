'use strict';
// Two stand-in processes sharing their rooms through one Redis: the players of a room are
// connected to different processes. Skipped when redis-server is not installed.

const { test } = require('node:test');
const net = require('net');
const { spawn, spawnSync } = require('child_process');
const { startServer, player, payload, joinRecord, startRace, within, assert } = require('./support');

const haveRedis = spawnSync('redis-server', ['--version']).status === 0;
const skip = haveRedis ? false : 'redis-server is not installed (Debian package redis-server)';

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

async function startRedis() {
  const port = await freePort();
  const child = spawn('redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '', '--appendonly', 'no'],
    { stdio: 'ignore' });
  // Ready once it takes a connection and answers PING.
  await within((async () => {
    for (;;) {
      const answered = await new Promise((resolve) => {
        const s = net.connect(port, '127.0.0.1', () => s.write('PING\r\n'));
        s.on('data', (d) => { s.destroy(); resolve(d.toString().startsWith('+PONG')); });
        s.on('error', () => resolve(false));
      });
      if (answered) return;
      await new Promise((r) => setTimeout(r, 50));
    }
  })(), 10000, 'redis start');
  return { url: 'redis://127.0.0.1:' + port, stop: () => new Promise((resolve) => { child.once('exit', resolve); child.kill(); }) };
}

async function post(server, endpoint, data) {
  const res = await fetch(`http://127.0.0.1:${server.port}/${endpoint}`, {
    method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: 'data=' + encodeURIComponent(JSON.stringify(data)),
  });
  return res.json();
}

// Everything `from` sent before has reached the room's process, and everything that process
// sent `to` before has arrived: a taunt from one to the other.
async function barrier(from, to) {
  const m = to.mark();
  from.emit('EmojiTaunt', { e: 0 });
  await to.expect(`42["EmojiTaunt",{"i":"${from.id}","e":0}]`, m);
}

async function withCluster(fn) {
  const redis = await startRedis();
  const a = await startServer(['--redis', redis.url, '--node', 'a']);
  const b = await startServer(['--redis', redis.url, '--node', 'b', '--seed', '8']);
  try {
    await fn(a, b);
  } finally {
    await Promise.all([a.stop(), b.stop()]);
    await redis.stop();
  }
}

test('a global race whose two players are on different processes', { skip }, () => withCluster(async (a, b) => {
  const ann = await player(a, { qv: 51, name: 'Ann' });
  const ben = await player(b, { qv: 52, name: 'Ben' });
  assert.deepStrictEqual([ann.id, ben.id], ['a-p1', 'b-p1']);
  ann.emit('joinGame', joinRecord({ m: 2, u: 'Ann', c: 51 }));
  await ann.waitFor((t) => t.startsWith('42["spawn",{"i":"a-p1"'));
  ben.emit('joinGame', joinRecord({ m: 2, u: 'Ben', c: 52 }));
  await ben.waitFor((t) => t.startsWith('42["spawn",{"i":"b-p1"'));
  await ann.waitFor((t) => t.startsWith('42["spawn",{"i":"b-p1"'));
  assert.deepStrictEqual(ben.events('spawn').map((t) => [payload(t).i, payload(t).loi]), [['a-p1', 'a-r1'], ['b-p1', 'a-r1']]);
  const { rooms } = await a.command({ cmd: 'rooms' });
  assert.deepStrictEqual(rooms[0].members.map((m) => [m.id, m.node]), [['a-p1', 'a'], ['b-p1', 'b']]);

  await startRace([ann, ben]);
  ben.emit('updatePosition', { p: { x: -1.75, z: 300 }, l: 33.5, s: 0.25, m: 1, a: 1, c: 60 });
  await ann.expect('42["updatePosition",{"d":"b-p1","p":{"x":-1.75,"z":300},"l":33.5,"s":0.25,"m":1,"a":1,"c":60}]');
  ann.emit('EmojiTaunt', { e: 5 });
  await ben.expect('42["EmojiTaunt",{"i":"a-p1","e":5}]');
  ben.emit('RaceCompleted', { rt: 48.5, m: 90, p: 70, pt: 2, c: 'N', o: 20 });
  ann.emit('RaceCompleted', { rt: 49, m: 90, p: 50, pt: 0, c: 'Y', o: 0 });
  for (const p of [ann, ben]) await p.expect('42["calculateTheResult",{"result":[48.5,49],"userOrderRaceTime":[49,48.5]}]');
  // The totals and the week's points live in Redis: either process answers the same.
  assert.deepStrictEqual((await a.command({ cmd: 'totals', account: 52 })).totals, { played: 0, won: 1 });
  // The room's process writes the points after it sent the result: asked until they are in.
  const ask = (s) => post(s, 'get_leaderboard_data', { qv_id: 51, week_id: 7, currentWeek: 'Y' });
  await within((async () => {
    while ((await ask(a)).winners.filter((w) => w.displayname !== '').length < 2) await new Promise((r) => setTimeout(r, 20));
  })(), 5000, 'points in Redis');
  const boards = await Promise.all([a, b].map(ask));
  assert.deepStrictEqual(boards[0], boards[1]);
  assert.deepStrictEqual(boards[0].winners.map((w) => [w.qv_id, w.points]), [[52, 270], [51, 150]]);
}));

test('a private room across processes: join by code, a member\'s attempt refused, kick-out, host change', { skip }, () => withCluster(async (a, b) => {
  const host = await player(a, { qv: 61, name: 'Host' });
  const mem = await player(b, { qv: 62, name: 'Mem' });
  const third = await player(b, { qv: 63, name: 'Third' });
  host.emit('joinGame', joinRecord({ r: 'private', m: 3, h: 1, u: 'Host', c: 61 }));
  const { r } = payload(await host.waitFor((t) => t.startsWith('42["getroomid"')));
  for (const p of [mem, third]) {
    p.emit('joinGame', joinRecord({ r: 'private', m: 3, h: 0, ri: r, u: p.name, c: p.qv }));
    await p.waitFor((t) => t.startsWith(`42["spawn",{"i":"${p.id}"`));
  }
  const hm = host.mark();
  mem.emit('OnPrivateBetAmountChanged', { b: 10000 });
  await barrier(mem, host);
  const { rooms } = await a.command({ cmd: 'rooms' });
  assert.strictEqual(rooms[0].refused, 1);
  assert.strictEqual(host.events('OnPrivateBetAmountChanged', hm).length, 0);
  host.emit('OnPrivateBetAmountChanged', { b: 4000 });
  await mem.expect('42["OnPrivateBetAmountChanged",{"b":4000}]');

  host.emit('kickout', { i: third.id });
  await third.expect(`42["kickout",{"i":"${third.id}"}]`);
  await mem.expect(`42["disconnected",{"i":"${third.id}","u":"Third"}]`);
  const mm = mem.mark();
  third.emit('EmojiTaunt', { e: 1 });
  await barrier(mem, host);
  await barrier(host, mem);
  assert.deepStrictEqual(mem.events('EmojiTaunt', mm), [`42["EmojiTaunt",{"i":"${host.id}","e":0}]`], 'the kicked player is out of the room');

  await host.close();
  await mem.expect(`42["disconnected",{"i":"${host.id}","u":"Host"}]`);
  await mem.expect(`42["HostChanged",{"i":"${mem.id}"}]`);
  const { rooms: after } = await a.command({ cmd: 'rooms' });
  assert.deepStrictEqual(after[0].members.map((m) => [m.id, m.host]), [[mem.id, 1]]);
}));
