'use strict';
// The connection's side of the rooms in one process, against a room directory whose writes
// complete later, as a shared one's do.

const { test } = require('node:test');
const assert = require('assert');
const { Hub } = require('../lib/hub');
const { readProfile } = require('../lib/rooms');
const { seeded } = require('../lib/random');
const { joinRecord, payload } = require('./support');

// The open global rooms by size; a write takes effect one turn of the event loop after it is made.
function laggingDirectory() {
  const open = new Map();
  return {
    open,
    async openGlobal(size) { return open.has(size) ? { node: 'a', room: open.get(size) } : null; },
    async claimCode() { return '123456'; },
    async findCode() { return null; },
    joinable(room, on) {
      if (room.kind !== 'global') return Promise.resolve();
      return new Promise((resolve) => setImmediate(() => {
        if (on) open.set(room.size, room.id);
        else if (open.get(room.size) === room.id) open.delete(room.size);
        resolve();
      }));
    },
    removed() {},
  };
}

test('a new global room is listed before its first member hears of it, so the next player finds it', async () => {
  const directory = laggingDirectory();
  const spawns = [];  // [to, spawned player, room, the directory's open room of two then]
  let arrived = () => {};
  const hub = new Hub({
    node: 'a', random: seeded(7), log: () => {}, now: () => 0, directory,
    deliver: (to, text) => {
      if (!text.startsWith('42["spawn"')) return;
      const { i, loi } = payload(text);
      spawns.push([to, i, loi, directory.open.get(2) || null]);
      arrived();
    },
  });
  const spawned = (to, who) => new Promise((resolve) => {
    arrived = () => { if (spawns.some((s) => s[0] === to && s[1] === who)) resolve(); };
    arrived();
  });
  const players = ['a-p1', 'a-p2'].map((playerId, n) => {
    const c = { playerId, account: 71 + n, profile: readProfile({}) };
    hub.register(c);
    return c;
  });
  hub.onEvent(players[0], 'joinGame', joinRecord({ m: 2, u: 'Ann', c: 71 }));
  await spawned('a-p1', 'a-p1');
  hub.onEvent(players[1], 'joinGame', joinRecord({ m: 2, u: 'Ben', c: 72 }));
  await spawned('a-p2', 'a-p2');
  assert.strictEqual(spawns[0][3], 'a-r1', 'listed when its first member was told');
  assert.deepStrictEqual(spawns.map((s) => s.slice(0, 3)), [
    ['a-p1', 'a-p1', 'a-r1'],
    ['a-p2', 'a-p1', 'a-r1'],
    ['a-p2', 'a-p2', 'a-r1'],
    ['a-p1', 'a-p2', 'a-r1'],
  ]);
});
