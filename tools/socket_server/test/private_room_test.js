'use strict';
// Private rooms: hosting and joining by code, the host's bet, location and tiles, readiness,
// kick-out, the host's leave and the room after its race.

const { test } = require('node:test');
const { startServer, player, payload, joinRecord, sendStates, assert } = require('./support');

async function withServer(fn) {
  const server = await startServer();
  try { await fn(server); } finally { await server.stop(); }
}

// The host opens a room of `size`; resolves with the room code.
async function host(p, size, over) {
  p.emit('joinGame', joinRecord(Object.assign({ r: 'private', m: size, h: 1, u: p.name, c: p.qv }, over)));
  const id = payload(await p.waitFor((t) => t.startsWith('42["getroomid"'), 'getroomid'));
  await p.waitFor((t) => t.startsWith('42["spawn",{"i":"' + p.id + '"'), 'host spawn');
  return id;
}

async function joinByCode(p, code, over) {
  p.emit('joinGame', joinRecord(Object.assign({ r: 'private', m: 2, h: 0, ri: code, u: p.name, c: p.qv }, over)));
  await p.waitFor((t) => t.startsWith('42["spawn",{"i":"' + p.id + '"'), p.name + ' own spawn');
}

async function refusedCount(server) {
  const { rooms } = await server.command({ cmd: 'rooms' });
  return rooms.reduce((n, r) => n + r.refused, 0);
}

test('the host gets the room code, then its own spawn as host; a member joins by code', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const m = await player(server, { qv: 2, name: 'Member' });
  const room = await host(h, 3, { b: 4000 });
  assert.deepStrictEqual(Object.keys(room), ['r', 'mp', 'b', 'l', 'ri']);
  assert.match(room.r, /^\d{6}$/);
  assert.deepStrictEqual([room.mp, room.b, room.l], [3, 4000, 0]);
  assert.ok(room.ri >= 0 && room.ri <= 9);
  const own = payload(h.events('spawn')[0]);
  assert.deepStrictEqual([own.h, own.mp, own.index], [1, 3, 0]);
  await joinByCode(m, room.r);
  const spawns = m.events('spawn').map(payload);
  assert.deepStrictEqual(spawns.map((s) => [s.i, s.h, s.mp]), [[h.id, 1, 3], [m.id, 0, 3]]);
}));

// Codes a member may type and the server's answer.
const CODES = [
  { name: 'unknown code', code: '000000', answer: 'Invalid room code!' },
  { name: 'not a code at all', code: { x: 1 }, answer: null },
  { name: 'full room', full: true, answer: 'The room is full!' },
  { name: 'race under way', racing: true, answer: 'The race has already started in this room!' },
];

for (const c of CODES) {
  test('joining by code refused: ' + c.name, () => withServer(async (server) => {
    const h = await player(server, { qv: 1, name: 'Host' });
    const m = await player(server, { qv: 2, name: 'Member' });
    const late = await player(server, { qv: 3, name: 'Late' });
    const { r } = await host(h, 2);
    if (c.full || c.racing) await joinByCode(m, r);
    if (c.racing) {
      for (const p of [h, m]) p.emit('PlayerReady', { p: 1 });
      await h.expect(`42["PlayerReady",{"i":"${m.id}","u":"Member","p":1}]`);
      await sendStates([h, m], 1);
    }
    const mark = late.mark();
    late.emit('joinGame', joinRecord({ r: 'private', m: 2, h: 0, ri: c.code === undefined ? r : c.code, u: 'Late', c: 3 }));
    if (c.answer !== null) await late.expect(`42["checkroomidisvalid",{"r":"${c.answer}"}]`, mark);
    await late.sync();
    assert.strictEqual(late.events('spawn', mark).length, 0);
  }));
}

// Each host-only action: what the host sends, what the member hears; the member's own attempt
// is refused and nobody hears it.
const HOST_ONLY = [
  { event: 'OnPrivateBetAmountChanged', data: { b: 6000 }, relay: '{"b":6000}' },
  { event: 'ChangeLocation', data: { l: 3, ri: 5 }, relay: (lighting) => `{"l":3,"ri":5,"lighting":${lighting}}` },
  { event: 'UpdateTiles', data: { t: 4 }, relay: '{"t":4}' },
];

for (const c of HOST_ONLY) {
  test('host only: ' + c.event, () => withServer(async (server) => {
    const h = await player(server, { qv: 1, name: 'Host' });
    const m = await player(server, { qv: 2, name: 'Member' });
    const { r } = await host(h, 2);
    await joinByCode(m, r);
    const lighting = payload(m.events('spawn')[0]).lighting;
    const hm = h.mark();
    m.emit(c.event, c.data);
    await m.sync();
    assert.strictEqual(await refusedCount(server), 1, 'the member\'s attempt is refused');
    await h.sync();
    assert.strictEqual(h.events(c.event, hm).length, 0, 'the host hears nothing');
    const mm = m.mark();
    h.emit(c.event, c.data);
    const relay = typeof c.relay === 'function' ? c.relay(lighting) : c.relay;
    await m.expect(`42["${c.event}",${relay}]`, mm);
    await h.sync();
    assert.strictEqual(h.events(c.event, hm).length, 0, 'not echoed to the host');
  }));
}

test('a late member gets the host\'s bet and tiles and the room\'s location in its spawns', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const m = await player(server, { qv: 2, name: 'Member' });
  const { r } = await host(h, 2);
  h.emit('OnPrivateBetAmountChanged', { b: 4000 });
  h.emit('ChangeLocation', { l: 2, ri: 6 });
  h.emit('UpdateTiles', { t: 9 });
  await h.sync();
  await joinByCode(m, r);
  const own = payload(m.events('spawn')[1]);
  assert.deepStrictEqual([own.l, own.ri], [2, 6]);
  await m.expect('42["OnPrivateBetAmountChanged",{"b":4000}]');
  await m.expect('42["UpdateTiles",{"t":9}]');
  await h.sync();
  assert.strictEqual(h.events('OnPrivateBetAmountChanged').length, 0, 'the host is not told its own bet');
}));

test('a member of a room at the lowest bet is told no bet', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const m = await player(server, { qv: 2, name: 'Member' });
  const { r } = await host(h, 2);
  await joinByCode(m, r);
  await m.sync();
  assert.strictEqual(m.events('OnPrivateBetAmountChanged').length, 0);
}));

test('readiness: relayed to all; refused without the cash; a raised bet un-readies who cannot pay', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const m = await player(server, { qv: 2, name: 'Member' });
  const { r } = await host(h, 2, { uc: 20000 });
  await joinByCode(m, r, { uc: 5000 });
  m.emit('PlayerReady', { p: 1 });
  for (const p of [h, m]) await p.expect(`42["PlayerReady",{"i":"${m.id}","u":"Member","p":1}]`);
  h.emit('OnPrivateBetAmountChanged', { b: 6000 });
  await m.expect('42["OnPrivateBetAmountChanged",{"b":6000}]');
  for (const p of [h, m]) await p.expect(`42["PlayerReady",{"i":"${m.id}","u":"Member","p":0}]`);
  const mark = h.mark();
  m.emit('PlayerReady', { p: 1 });
  await m.sync();
  await h.sync();
  assert.strictEqual(h.events('PlayerReady', mark).length, 0, '5000 cannot pay 6000');
  m.emit('UpdateUerCash', { u: 7000 });
  await h.expect(`42["UpdateUerCash",{"i":"${m.id}","u":7000}]`);
  m.emit('PlayerReady', { p: 1 });
  await h.expect(`42["PlayerReady",{"i":"${m.id}","u":"Member","p":1}]`, mark);
}));

test('kick-out: everyone hears it, the kicked player leaves the room, the host may not kick itself', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const m = await player(server, { qv: 2, name: 'Member' });
  const { r } = await host(h, 3);
  await joinByCode(m, r);
  h.emit('kickout', { i: h.id });
  await h.sync();
  assert.strictEqual(await refusedCount(server), 1);
  h.emit('kickout', { i: m.id });
  for (const p of [h, m]) await p.expect(`42["kickout",{"i":"${m.id}"}]`);
  await h.expect(`42["disconnected",{"i":"${m.id}","u":"Member"}]`);
  const { rooms } = await server.command({ cmd: 'rooms' });
  assert.deepStrictEqual(rooms[0].members.map((x) => x.id), [h.id]);
  // Out of the room, the kicked player's room events reach nobody; it may join again.
  const mark = h.mark();
  m.emit('EmojiTaunt', { e: 1 });
  await m.sync();
  await h.sync();
  assert.strictEqual(h.events('EmojiTaunt', mark).length, 0);
  await joinByCode(m, r);
}));

test('the host leaves: the next player hosts and its bet goes through', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const a = await player(server, { qv: 2, name: 'A' });
  const b = await player(server, { qv: 3, name: 'B' });
  const { r } = await host(h, 3);
  await joinByCode(a, r);
  await joinByCode(b, r);
  const mark = a.mark();
  await h.close();
  await a.expect(`42["disconnected",{"i":"${h.id}","u":"Host"}]`, mark);
  await a.expect(`42["HostChanged",{"i":"${a.id}"}]`, mark);
  await b.expect(`42["HostChanged",{"i":"${a.id}"}]`);
  const order = a.since(mark);
  assert.ok(order.indexOf(`42["disconnected",{"i":"${h.id}","u":"Host"}]`) < order.indexOf(`42["HostChanged",{"i":"${a.id}"}]`));
  a.emit('OnPrivateBetAmountChanged', { b: 8000 });
  await b.expect('42["OnPrivateBetAmountChanged",{"b":8000}]');
}));

test('the room reopens after its race: new traffic, nobody ready, the next race runs', () => withServer(async (server) => {
  const h = await player(server, { qv: 1, name: 'Host' });
  const m = await player(server, { qv: 2, name: 'Member' });
  const { r } = await host(h, 2);
  await joinByCode(m, r);
  for (let round = 0; round < 2; ++round) {
    const mark = m.mark();
    if (round === 1) await sendStates([h, m], 0);
    // Loading refused while not everyone is ready.
    h.emit('ChangeLobbyState', { l: 1 });
    await h.sync();
    assert.strictEqual(m.events('ChangeLobbyState', mark).filter((t) => t.includes('"u":1')).length, 0);
    for (const p of [h, m]) p.emit('PlayerReady', { p: 1 });
    for (const p of [h, m]) await m.expect(`42["PlayerReady",{"i":"${p.id}","u":"${p.name}","p":1}]`, mark);
    await sendStates([h, m], 1);
    await sendStates([h, m], 2);
    await m.expect('42["CanStartTheRace"]', mark);
    h.emit('RaceCompleted', { rt: 60 + round, m: 80, p: 77, pt: 0, c: 'Y', o: 3 });
    m.emit('RaceCompleted', { rt: 70, m: 80, p: 0, pt: 0, c: 'Y', o: 3 });
    // Points only count in the global room.
    await m.expect(`42["RaceCompleted",{"i":"${h.id}","u":"Host","r":${60 + round},"m":80,"p":0,"pt":0}]`, mark);
    await m.expect(`42["calculateTheResult",{"result":[${60 + round},70],"userOrderRaceTime":[${60 + round},70]}]`, mark);
    const traffic = payload(await m.waitFor((t) => t.startsWith('42["UpdateTrafficOrder"'), 'traffic', mark)).td;
    assert.deepStrictEqual(Object.keys(traffic), ['ttv', 'tvo', 'tvln', 'tlma', 'tlms', 'd']);
    await sendStates([h, m], 5);
    const { rooms } = await server.command({ cmd: 'rooms' });
    assert.deepStrictEqual([rooms[0].phase, rooms[0].members.map((x) => x.ready)], ['gathering', [0, 0]]);
  }
}));
