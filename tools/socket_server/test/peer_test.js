'use strict';
// The scripted peer against the stand-in: two peers race a global room to its result, and one
// that leaves mid-race is ranked behind the finisher with 10000.

const { test } = require('node:test');
const { spawn } = require('child_process');
const { startServer, lineReader, within, PEER, assert } = require('./support');

function peer(port, args) {
  const child = spawn(process.execPath, [PEER, '--port', String(port), '--quiet-positions', ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
  const next = lineReader(child.stdout);
  const seen = [];
  const until = async (test, what) => within((async () => {
    for (;;) { const line = await next(); seen.push(line); if (test(line)) return line; }
  })(), 20000, what);
  return { child, until, seen, exited: new Promise((resolve) => child.on('exit', resolve)) };
}

const CASES = [
  { name: 'both finish', b: ['--race', '0.6', '--time', '52.5'], result: [41.25, 52.5], order: [41.25, 52.5] },
  { name: 'the second leaves mid-race', b: ['--leave-after', '0.2'], result: [41.25, 10000], order: [41.25, 10000] },
  { name: 'the second drops mid-race', b: ['--drop-after', '0.2'], result: [41.25, 10000], order: [41.25, 10000] },
];

for (const c of CASES) {
  test('peers: ' + c.name, async () => {
    const server = await startServer();
    try {
      await server.command({ cmd: 'handshake', roomSize: 2 });
      const common = ['--auto', '--countdown', '0.3', '--load', '0.1', '--quit-after-result'];
      const a = peer(server.port, [...common, '--qv', '41', '--name', 'Ann', '--race', '0.8', '--time', '41.25']);
      await a.until((l) => l.event === 'spawn', 'ann spawn');
      const b = peer(server.port, [...common, '--qv', '42', '--name', 'Ben', ...c.b]);
      const result = await a.until((l) => l.event === 'calculateTheResult', 'result');
      assert.deepStrictEqual(result.data, { result: c.result, userOrderRaceTime: c.order });
      assert.ok(a.seen.some((l) => l.event === 'updatePosition' || l.event === 'CanStartTheRace'));
      await a.exited;
      b.child.kill();
    } finally {
      await server.stop();
    }
  });
}

test('peers: a private room, hosted by one and joined by the other with the printed code', async () => {
  const server = await startServer();
  try {
    const common = ['--auto', '--ready', '--countdown', '0.3', '--load', '0.1', '--race', '0.3', '--quit-after-result'];
    const host = peer(server.port, [...common, '--qv', '43', '--name', 'Hal', '--room', 'host', '--size', '2', '--time', '30']);
    const { code } = await host.until((l) => l.status === 'room code', 'room code');
    const member = peer(server.port, [...common, '--qv', '44', '--name', 'Mo', '--room', 'join:' + code, '--time', '31']);
    for (const p of [host, member]) {
      const result = await p.until((l) => l.event === 'calculateTheResult', 'result');
      assert.deepStrictEqual(result.data, { result: [30, 31], userOrderRaceTime: [30, 31] });
    }
    await Promise.all([host.exited, member.exited]);
  } finally {
    await server.stop();
  }
});

// Every malformed kind the peer offers reaches the stand-in, which drops it: the other player
// hears nothing of it and the room still relays a good taunt.
const KINDS = ['badTaunt', 'negativeTaunt', 'textState', 'bigState', 'hugeArrayPosition', 'stringPosition',
  'infinitePosition', 'hugeName', 'badBet', 'badLocation', 'badRoad', 'badTile', 'kickNobody', 'negativeTime',
  'arrayPayload', 'notJson', 'unknownEvent'];

test('peers: malformed events on command are dropped by the stand-in', async () => {
  const server = await startServer();
  try {
    await server.command({ cmd: 'handshake', roomSize: 2 });
    const a = peer(server.port, ['--room', 'global', '--qv', '45', '--name', 'Abe']);
    await a.until((l) => l.event === 'spawn', 'abe spawn');
    const b = peer(server.port, ['--room', 'global', '--qv', '46', '--name', 'Bo']);
    await b.until((l) => l.event === 'spawn' && l.data.un === 'Bo', 'bo spawn');
    // Both settled: each has heard Bo's race totals, which Bo asks for on its spawn.
    for (const p of [a, b]) await p.until((l) => l.event === 'updateRaceDetails' && l.data.i === 'p2', 'totals');
    const from = b.seen.length;
    for (const kind of KINDS) {
      a.child.stdin.write(JSON.stringify({ cmd: 'malformed', kind }) + '\n');
      await a.until((l) => l.status === 'done' && l.cmd === 'malformed', kind);
    }
    a.child.stdin.write(JSON.stringify({ cmd: 'emit', event: 'EmojiTaunt', data: { e: 6 } }) + '\n');
    const taunt = await b.until((l) => l.event === 'EmojiTaunt', 'taunt');
    assert.deepStrictEqual(taunt.data, { i: 'p1', e: 6 });
    const heard = b.seen.slice(from).filter((l) => l.event && l.event !== 'EmojiTaunt');
    assert.deepStrictEqual(heard, []);
    assert.ok(!a.seen.some((l) => l.status === 'error'), 'every kind known to the peer');
    a.child.kill();
    b.child.kill();
  } finally {
    await server.stop();
  }
});
