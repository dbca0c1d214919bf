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
