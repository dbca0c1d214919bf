'use strict';
// What a broken or hostile client sends mid-race: every such event is dropped, nobody hears it,
// the server stays up and the room goes on.

const { test } = require('node:test');
const { startServer, player, globalRoom, startRace, assert } = require('./support');

const BAD = [
  { name: 'taunt index 8', event: 'EmojiTaunt', data: { e: 8 } },
  { name: 'taunt index -1', event: 'EmojiTaunt', data: { e: -1 } },
  { name: 'taunt index as text', event: 'EmojiTaunt', data: { e: 'three' } },
  { name: 'state 7', event: 'ChangeLobbyState', data: { l: 7 } },
  { name: 'state as an array', event: 'ChangeLobbyState', data: [1] },
  { name: 'position as text', event: 'updatePosition', data: { p: 'here', l: 1, s: 0, m: 0, a: 0, c: 0 } },
  { name: 'position with a huge array', event: 'updatePosition', data: { p: { x: new Array(200000).fill(1), z: 0 }, l: 0, s: 0, m: 0, a: 0, c: 0 } },
  { name: 'position beyond any road', event: 'updatePosition', data: { p: { x: 0, z: 1e300 }, l: 0, s: 0, m: 0, a: 0, c: 0 } },
  { name: 'position without speed', event: 'updatePosition', data: { p: { x: 0, z: 0 } } },
  { name: 'infinite number', raw: '42["updatePosition",{"p":{"x":1e999,"z":0},"l":0,"s":0,"m":0,"a":0,"c":0}]' },
  { name: 'finish time negative', event: 'RaceCompleted', data: { rt: -5, m: 1, p: 0, pt: 0, c: 'Y', o: 0 } },
  { name: 'finish time as text', event: 'RaceCompleted', data: { rt: 'fast', m: 1, p: 0, pt: 0, c: 'Y', o: 0 } },
  { name: 'cash negative', event: 'UpdateUerCash', data: { u: -100 } },
  { name: 'bet in a global room', event: 'OnPrivateBetAmountChanged', data: { b: 4000 } },
  { name: 'kick-out in a global room', event: 'kickout', data: { i: 'p2' } },
  { name: 'cut-off JSON', raw: '42["ChangeLobbyState",{"l":' },
  { name: 'event name not a text', raw: '42[5,{"l":1}]' },
  { name: 'no payload where one is due', event: 'EmojiTaunt' },
];

for (const c of BAD) {
  test('malformed: ' + c.name, async () => {
    const server = await startServer();
    try {
      const a = await player(server, { qv: 1, name: 'A' });
      const b = await player(server, { qv: 2, name: 'B' });
      await globalRoom(server, [a, b], 2);
      await startRace([a, b]);
      const mark = b.mark();
      if (c.raw) a.ws.send(c.raw);
      else a.emit(c.event, c.data);
      await a.sync();
      await b.sync();
      const heard = b.since(mark).filter((t) => t !== '42["pong"]');
      assert.deepStrictEqual(heard, [], 'nothing relayed');
      // The room goes on: a good taunt and a finish still go through.
      a.emit('EmojiTaunt', { e: 2 });
      await b.expect(`42["EmojiTaunt",{"i":"${a.id}","e":2}]`, mark);
      a.emit('RaceCompleted', { rt: 33, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
      b.emit('RaceCompleted', { rt: 34, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
      await b.expect('42["calculateTheResult",{"result":[33,34],"userOrderRaceTime":[33,34]}]', mark);
    } finally {
      await server.stop();
    }
  });
}

test('a flood of positions is thinned past a burst', async () => {
  const server = await startServer();
  try {
    const a = await player(server, { qv: 1, name: 'A' });
    const b = await player(server, { qv: 2, name: 'B' });
    await globalRoom(server, [a, b], 2);
    const mark = b.mark();
    for (let i = 0; i < 400; ++i) a.emit('updatePosition', { p: { x: 0, z: i }, l: 0, s: 0, m: 0, a: 0, c: 0 });
    await a.sync();
    await b.sync();
    const relayed = b.events('updatePosition', mark).length;
    assert.ok(relayed >= 100 && relayed < 200, 'a burst of 100 goes through, the rest is thinned: ' + relayed);
  } finally {
    await server.stop();
  }
});
