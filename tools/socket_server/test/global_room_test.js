'use strict';
// The global rooms of the stand-in as the game meets them: rooms by size, one spawn per player
// with every key, the lobby states, the race start, the relays and the result.

const { test } = require('node:test');
const { startServer, player, payload, joinRecord, globalRoom, sendStates, loading, startRace, assert } = require('./support');

const SPAWN_KEYS = ['i', 'index', 'un', 'ci', 'wi', 'coi', 'li', 's', 'np', 'sul', 'bul', 'hul', 'ali', 'uc', 'pr', 'h',
  'mp', 'uls', 'trp', 'trw', 'lighting', 'l', 'ri', 'td', 'loi'];
const ROAD_STARTS = [10, 4, 7, 6];

async function withServer(fn, args) {
  const server = await startServer(args);
  try { await fn(server); } finally { await server.stop(); }
}

test('a joiner gets a spawn per player, the own last, and the room hears it; every key in order', () => withServer(async (server) => {
  const alice = await player(server, { qv: 11, name: 'Alice', car: 4 });
  const bob = await player(server, { qv: 12, name: 'Bob', car: 7 });
  alice.emit('joinGame', joinRecord({ m: 2, u: 'Alice', c: 11, uc: 6000 }));
  const own = payload(await alice.waitFor((t) => t.startsWith('42["spawn"'), 'alice spawn'));
  assert.deepStrictEqual(Object.keys(own), SPAWN_KEYS);
  const m = alice.mark();
  bob.emit('joinGame', joinRecord({ m: 2, u: 'Bob', c: 12, uc: 2500 }));
  await bob.waitFor((t) => t.startsWith('42["spawn",{"i":"' + bob.id + '"'), 'bob own spawn');
  const bobSpawns = bob.events('spawn').map(payload);
  assert.deepStrictEqual(bobSpawns.map((s) => s.i), [alice.id, bob.id]);
  const bobSpawn = bobSpawns[1];
  assert.deepStrictEqual(payload(await alice.waitFor((t) => t.startsWith('42["spawn"'), 'bob at alice', m)), bobSpawn);
  // The player's own values as it sent them; the room's values the same in every spawn.
  assert.deepStrictEqual(
    ['i', 'index', 'un', 'ci', 'wi', 'coi', 'li', 's', 'np', 'sul', 'bul', 'hul', 'ali', 'uc', 'pr', 'h', 'mp', 'uls'].map((k) => bobSpawn[k]),
    [bob.id, 1, 'Bob', 7, 3, 2, 1, 0.5, 'Bob plate', 2, 3, 4, 5, 2500, 0, 0, 2, 0]);
  for (const k of ['lighting', 'l', 'ri', 'td', 'loi']) assert.deepStrictEqual(bobSpawn[k], own[k], k);
  assert.ok(own.l >= 0 && own.l <= 3 && own.ri >= 0 && own.ri < ROAD_STARTS[own.l] && own.lighting >= 0 && own.lighting <= 2);
  const td = own.td;
  assert.deepStrictEqual(Object.keys(td), ['ttv', 'tvo', 'tvln', 'tlma', 'tlms', 'd']);
  assert.strictEqual(td.tvo.length, td.ttv);
  assert.strictEqual(td.tvln.length, td.ttv);
  assert.ok(td.tvln.every((lane) => lane >= 0 && lane <= 3) && td.tlma.length === 4 && td.tlms.length === 4);
}));

// Which room each joiner lands in, by the sizes they ask for and what happened before them.
const MATCHING = [
  { name: 'same size fills one room', sizes: [2, 2], rooms: [0, 0] },
  { name: 'another size opens another room', sizes: [2, 3, 2], rooms: [0, 1, 0] },
  { name: 'a full room takes nobody more', sizes: [2, 2, 2], rooms: [0, 0, 1] },
  { name: 'a locked room takes nobody more', sizes: [3, 3, 3], lockAfter: 2, rooms: [0, 0, 1] },
];

for (const c of MATCHING) {
  test('matching: ' + c.name, () => withServer(async (server) => {
    const players = [];
    const loi = [];
    for (let k = 0; k < c.sizes.length; ++k) {
      if (k === c.lockAfter) await sendStates(players, 6);
      const p = await player(server, { qv: 100 + k, name: 'P' + k });
      players.push(p);
      p.emit('joinGame', joinRecord({ m: c.sizes[k], u: p.name, c: 100 + k }));
      loi.push(payload(await p.waitFor((t) => t.startsWith('42["spawn",{"i":"' + p.id + '"'), 'own spawn')).loi);
    }
    const first = [...new Set(loi)];
    assert.deepStrictEqual(loi.map((l) => first.indexOf(l)), c.rooms);
  }));
}

test('a leaver is announced to the room and its slot goes to the next joiner', () => withServer(async (server) => {
  const [a, b, c] = [await player(server, { qv: 1, name: 'A' }), await player(server, { qv: 2, name: 'B' }), await player(server, { qv: 3, name: 'C' })];
  await globalRoom(server, [a, b], 3);
  await b.close();
  await a.expect(`42["disconnected",{"i":"${b.id}","u":"B"}]`);
  await globalRoom(server, [c], 3);
  const own = payload(await c.waitFor((t) => t.startsWith('42["spawn",{"i":"' + c.id + '"')));
  assert.strictEqual(own.index, 1);
}));

test('the race starts when every player is RaceReady, once, and the relays reach only the others', () => withServer(async (server) => {
  const a = await player(server, { qv: 1, name: 'A' });
  const b = await player(server, { qv: 2, name: 'B' });
  await globalRoom(server, [a, b], 2);
  await loading([a, b]);
  a.emit('ChangeLobbyState', { l: 2 });
  await b.expect(`42["ChangeLobbyState",{"i":"${a.id}","u":2}]`);
  await a.sync();
  assert.strictEqual(a.events('CanStartTheRace').length, 0, 'not before everyone is ready');
  b.emit('ChangeLobbyState', { l: 2 });
  await a.expect('42["CanStartTheRace"]');
  await b.expect('42["CanStartTheRace"]');

  const m = a.mark();
  a.emit('updatePosition', { p: { x: 1.75, z: 12.5 }, l: 20.25, s: -0.12, m: 1.5, a: 1, c: 55 });
  await b.expect(`42["updatePosition",{"d":"${a.id}","p":{"x":1.75,"z":12.5},"l":20.25,"s":-0.12,"m":1.5,"a":1,"c":55}]`);
  a.emit('UpdateHorn');
  await b.expect(`42["UpdateHorn",{"i":"${a.id}"}]`);
  a.emit('EmojiTaunt', { e: 7 });
  await b.expect(`42["EmojiTaunt",{"i":"${a.id}","e":7}]`);
  await a.sync();
  for (const name of ['updatePosition', 'UpdateHorn', 'EmojiTaunt']) assert.strictEqual(a.events(name, m).length, 0, name + ' not back to the sender');
  await sendStates([a, b], 2);
  assert.strictEqual(a.events('CanStartTheRace').length, 1, 'one start per race');
}));

// Finish times and leavers, and the result the room gets: times ascending, 10000 for racers
// without a finish, per slot the slot's time (0 where nobody raced).
const RESULTS = [
  { name: 'two finishers, the faster first', size: 2, finish: [41.5, 40.25], result: [40.25, 41.5], order: [41.5, 40.25] },
  { name: 'equal times both kept', size: 2, finish: [40, 40], result: [40, 40], order: [40, 40] },
  { name: 'a leaver mid-race follows the finishers', size: 3, finish: [50, 'leave', 45], result: [45, 50, 10000], order: [50, 10000, 45] },
  { name: 'a finisher who then left keeps the time', size: 2, finish: [44, 'finish-leave'], finishLeaveTime: 42, result: [42, 44], order: [44, 42] },
  { name: 'a locked room of three raced by two', size: 3, players: 2, finish: [39, 38], result: [38, 39], order: [39, 38, 0] },
];

for (const c of RESULTS) {
  test('result: ' + c.name, () => withServer(async (server) => {
    const count = c.players || c.size;
    const racers = [];
    for (let k = 0; k < count; ++k) racers.push(await player(server, { qv: 200 + k, name: 'R' + k }));
    await globalRoom(server, racers, c.size);
    await startRace(racers);
    const stay = racers.filter((_, k) => c.finish[k] !== 'leave' && c.finish[k] !== 'finish-leave');
    for (let k = 0; k < count; ++k) {
      const p = racers[k];
      const f = c.finish[k];
      if (f === 'leave') {
        await p.close();
        for (const q of stay) await q.expect(`42["disconnected",{"i":"${p.id}","u":"${p.name}"}]`);
      } else {
        const rt = f === 'finish-leave' ? c.finishLeaveTime : f;
        p.emit('RaceCompleted', { rt, m: 88, p: 60, pt: 1.5, c: 'N', o: 10 });
        for (const q of stay) await q.expect(`42["RaceCompleted",{"i":"${p.id}","u":"${p.name}","r":${rt},"m":88,"p":60,"pt":1.5}]`);
        if (f === 'finish-leave') await p.close();
      }
    }
    for (const q of stay) {
      await q.expect(`42["calculateTheResult",{"result":${JSON.stringify(c.result)},"userOrderRaceTime":${JSON.stringify(c.order)}}]`);
    }
  }));
}

test('race totals: played counted once per race, the winner credited, relayed as the server keeps them', () => withServer(async (server) => {
  const a = await player(server, { qv: 31, name: 'A' });
  const b = await player(server, { qv: 32, name: 'B' });
  await server.command({ cmd: 'totals', account: 31, played: 4, won: 1 });
  await globalRoom(server, [a, b], 2);
  a.emit('getRaceDetails');
  await a.expect('42["getRaceDetails",{"played":4,"won":1}]');
  a.emit('updateRaceDetails', { w: 99, p: 99 });
  await b.expect(`42["updateRaceDetails",{"i":"${a.id}","p":4,"w":1}]`);
  await loading([a, b]);
  for (const p of [a, b]) { p.emit('updateTotalRacesPlayed'); p.emit('updateTotalRacesPlayed'); }
  await sendStates([a, b], 2);
  a.emit('RaceCompleted', { rt: 30, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
  b.emit('RaceCompleted', { rt: 31, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
  await a.waitFor((t) => t.startsWith('42["calculateTheResult"'));
  assert.deepStrictEqual((await server.command({ cmd: 'totals', account: 31 })).totals, { played: 5, won: 2 });
  assert.deepStrictEqual((await server.command({ cmd: 'totals', account: 32 })).totals, { played: 1, won: 0 });
}));

test('ping is answered by pong; cash is relayed to the room', () => withServer(async (server) => {
  const a = await player(server, { qv: 1, name: 'A' });
  const b = await player(server, { qv: 2, name: 'B' });
  a.emit('ping');
  await a.expect('42["pong"]');
  await globalRoom(server, [a, b], 2);
  a.emit('UpdateUerCash', { u: 4000 });
  await b.expect(`42["UpdateUerCash",{"i":"${a.id}","u":4000}]`);
}));

async function post(server, endpoint, data) {
  const res = await fetch(`http://127.0.0.1:${server.port}/${endpoint}`, {
    method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: 'data=' + encodeURIComponent(JSON.stringify(data)),
  });
  return res.json();
}

test('a global race\'s points make the week\'s leaderboard; last week\'s top three come with the account check', () => withServer(async (server) => {
  const a = await player(server, { qv: 71, name: 'Ace' });
  const b = await player(server, { qv: 72, name: 'Bee' });
  assert.strictEqual((await post(server, 'get_leaderboard_data', { qv_id: 71, week_id: 7, currentWeek: 'Y' })).dataExist, 'N');
  await globalRoom(server, [a, b], 2);
  await startRace([a, b]);
  b.emit('RaceCompleted', { rt: 40, m: 1, p: 60, pt: 0, c: 'Y', o: 10 });
  a.emit('RaceCompleted', { rt: 41, m: 1, p: 50, pt: 0, c: 'Y', o: 0 });
  await a.waitFor((t) => t.startsWith('42["calculateTheResult"'));
  const board = await post(server, 'get_leaderboard_data', { qv_id: 71, week_id: 7, currentWeek: 'Y' });
  assert.deepStrictEqual([board.week_id, board.dataExist], [7, 'Y']);
  // A 2-player room: the winner 200 points and the second 100, each plus its own points.
  assert.deepStrictEqual(board.winners, [
    { qv_id: 72, position: 1, points: 260, displayname: 'Bee', avatar_index: 5, current_player: 'N' },
    { qv_id: 71, position: 2, points: 150, displayname: 'Ace', avatar_index: 5, current_player: 'Y' },
  ]);
  await server.command({ cmd: 'handshake', weekId: 8 });
  const account = await post(server, 'check_qv_id', { qv_id: 72 });
  assert.deepStrictEqual([account.pWeekWin.dataExist, account.pWeekWin.winners.map((w) => [w.position, w.qv_id, w.current_player])],
    ['Y', [[1, 72, 'Y'], [2, 71, 'N']]]);
  assert.deepStrictEqual([account.total_race_played, account.total_race_won], [0, 1]);
}));

test('after a global race a player may join the next room on the same connection; the old room hears it leave', () => withServer(async (server) => {
  const a = await player(server, { qv: 81, name: 'A' });
  const b = await player(server, { qv: 82, name: 'B' });
  await globalRoom(server, [a, b], 2);
  a.emit('joinGame', joinRecord({ m: 2, u: 'A', c: 81 }));
  await a.sync();
  assert.strictEqual(a.events('spawn').length, 2, 'no second room while the first one gathers');
  await startRace([a, b]);
  a.emit('RaceCompleted', { rt: 40, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
  b.emit('RaceCompleted', { rt: 41, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
  await a.waitFor((t) => t.startsWith('42["calculateTheResult"'));
  const mark = a.mark();
  a.emit('joinGame', joinRecord({ m: 2, u: 'A', c: 81 }));
  await b.expect(`42["disconnected",{"i":"${a.id}","u":"A"}]`);
  const own = payload(await a.waitFor((t) => t.startsWith(`42["spawn",{"i":"${a.id}"`), 'new room', mark));
  assert.notStrictEqual(own.loi, payload(b.events('spawn')[0]).loi);
}));

test('a racer that never arrives or never finishes holds nobody for ever', () => withServer(async (server) => {
  await server.command({ cmd: 'roomConfig', startTimeoutMs: 200, resultTimeoutMs: 300 });
  const a = await player(server, { qv: 91, name: 'A' });
  const b = await player(server, { qv: 92, name: 'B' });
  await globalRoom(server, [a, b], 2);
  await loading([a, b]);
  a.emit('ChangeLobbyState', { l: 2 });
  // B stays loading: the race starts without it, then ends without its finish.
  for (const p of [a, b]) await p.expect('42["CanStartTheRace"]');
  a.emit('RaceCompleted', { rt: 45, m: 1, p: 0, pt: 0, c: 'Y', o: 0 });
  await a.expect('42["calculateTheResult",{"result":[45,10000],"userOrderRaceTime":[45,10000]}]');
}));

test('rooms switched off: a test that plays the server by hand gets no answer to the game\'s room events', () => withServer(async (server) => {
  await server.command({ cmd: 'roomConfig', on: false });
  const a = await player(server, { qv: 1, name: 'A' });
  const mark = a.mark();
  a.emit('joinGame', joinRecord({ m: 2, u: 'A', c: 1 }));
  a.emit('ping');
  // The handshake still answers, after the two events above.
  a.emit('getPlayerInfo', { un: 'A' });
  await a.waitFor((t) => t.startsWith('42["racersOnline"'), 'racersOnline', mark);
  assert.deepStrictEqual(a.since(mark).filter((t) => !t.startsWith('42["getweekid"') && !t.startsWith('42["racersOnline"')), []);
}));

test('an account this server has not seen starts from the totals its game sent', () => withServer(async (server) => {
  const a = await player(server, { qv: 33, name: 'A' });
  a.emit('joinGame', joinRecord({ m: 2, u: 'A', c: 33, trp: 12, trw: 4 }));
  const own = payload(await a.waitFor((t) => t.startsWith('42["spawn"')));
  assert.deepStrictEqual([own.trp, own.trw], [12, 4]);
  a.emit('getRaceDetails');
  await a.expect('42["getRaceDetails",{"played":12,"won":4}]');
}));
