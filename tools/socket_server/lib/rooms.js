'use strict';
// The multiplayer rooms one stand-in process owns: global rooms by size, private rooms by code,
// slots, player states, the race start, the finishes and the result. Members may be connected
// to another process (their `node`); everything a member is sent goes through `send`, so the
// rooms do not care where a member's socket is.

const { isObject, int, num, text } = require('./validate');

const BETS = [2000, 4000, 6000, 8000, 10000];
const GLOBAL_BET = 2000;
const ROAD_STARTS = [10, 4, 7, 6];  // road-set start indices per location: 0..9, 0..3, 0..6, 0..5
const LIGHTINGS = 3;
const TILES = 100;                  // floor-tile indices 0..99
const NO_FINISH = 10000;
const NO_RACER = 0;                 // userOrderRaceTime of a slot nobody raced in
const TRAFFIC_VEHICLES = 20;
const TRAFFIC_TEMPLATES = 4;        // templates 0..3 exist in every traffic set
const LANES = 4;
const MAX_RACE_SECONDS = 3600;
const State = { InRoom: 0, RaceLoading: 1, RaceReady: 2, Racing: 3, Finished: 4, ResultDone: 5, StartLocked: 6 };
const NAME_CHARS = 40;              // racer names and name plates, in characters

// Relays a member may burst and their refill per second: the game sends positions every 0.1 s,
// horns once a second and taunts by hand, so these only stop a flood.
const BUCKETS = { updatePosition: [100, 30], UpdateHorn: [5, 2], EmojiTaunt: [10, 4] };

function defaults() {
  return { startTimeoutMs: 60000, resultTimeoutMs: 300000, limits: true };
}

// The car and looks a player sent with "getPlayerInfo", each value checked; what is missing or
// out of range keeps the default.
function readProfile(data) {
  const d = isObject(data) ? data : {};
  const pick = (v, fallback) => (v === undefined ? fallback : v);
  return {
    un: pick(text(d.un, NAME_CHARS), ''),
    np: pick(text(d.np, NAME_CHARS), ''),
    coi: pick(int(d.coi, 0, 999), 0),
    ci: pick(int(d.ci, 0, 14), 0),
    wi: pick(int(d.wi, 0, 999), 0),
    li: pick(int(d.li, 0, 999), 0),
    s: pick(num(d.s, -1000, 1000), 0),
    sul: pick(int(d.sul, 1, 5), 1),
    bul: pick(int(d.bul, 1, 5), 1),
    hul: pick(int(d.hul, 1, 5), 1),
    ali: pick(int(d.ali, 0, 999), 0),
  };
}

// The "joinGame" record, checked: undefined when its room kind, size or code is unusable.
function readJoin(data) {
  if (!isObject(data)) return undefined;
  const r = data.r;
  if (r !== 'global' && r !== 'private') return undefined;
  const m = int(data.m, 2, 5);
  if (m === undefined) return undefined;
  const h = int(data.h, 0, 1) || 0;
  const bet = int(data.b, 0, 1e9);
  const join = {
    kind: r, size: m, host: r === 'private' && h === 1,
    bet: BETS.includes(bet) ? bet : GLOBAL_BET,
    code: text(data.ri, 16) || '',
    cash: Math.trunc(num(Number(data.uc), 0, 1e12) || 0),
    name: text(data.u, NAME_CHARS),
    played: int(data.trp, 0, 1e9) || 0,
    won: int(data.trw, 0, 1e9) || 0,
  };
  if (r === 'private' && !join.host && join.code === '') return undefined;
  return join;
}

class Rooms {
  // hooks: send(members, event, data), joinable(room, on), removed(room), left(member),
  // result(room, ranking), over(member) (its global room's race is over), refused(member,
  // event, reason), played(member), now() in ms
  constructor({ prefix, random, hooks }) {
    this.prefix = prefix;
    this.random = random;
    this.hooks = hooks;
    this.config = defaults();
    this.rooms = new Map();    // room id -> room
    this.memberRoom = new Map(); // member id -> room
    this.nextRoom = 1;
  }

  allocateId() { return this.prefix + 'r' + this.nextRoom++; }

  // ---- creation and membership ----

  traffic() {
    const r = this.random;
    const lanes = [];
    for (let i = 0; i < LANES; ++i) lanes.push(10 + r.int(9));
    return {
      ttv: TRAFFIC_VEHICLES,
      tvo: Array.from({ length: TRAFFIC_VEHICLES }, () => r.int(TRAFFIC_TEMPLATES)),
      tvln: Array.from({ length: TRAFFIC_VEHICLES }, () => r.int(LANES)),
      tlma: lanes,
      tlms: lanes.map((top) => Math.round((top / 6) * 100) / 100),
      d: 30,
    };
  }

  create(id, kind, size, extra) {
    const location = kind === 'global' ? this.random.int(4) : 0;
    const room = Object.assign({
      id, kind, size, code: '', bet: GLOBAL_BET,
      location, roadIndex: this.random.int(ROAD_STARTS[location]), lighting: this.random.int(LIGHTINGS),
      tiles: null, traffic: this.traffic(), phase: 'gathering', locked: false,
      slots: new Array(size).fill(null), race: null, timer: null, refused: 0,
    }, extra);
    this.rooms.set(id, room);
    return room;
  }

  createGlobal(size) {
    return this.create(this.allocateId(), 'global', size, {});
  }

  createPrivate(id, code, size, bet) {
    return this.create(id, 'private', size, { code, bet });
  }

  // An open global room of that size, or undefined.
  findOpenGlobal(size) {
    for (const room of this.rooms.values()) if (room.kind === 'global' && room.size === size && this.isJoinable(room)) return room;
    return undefined;
  }

  findCode(code) {
    for (const room of this.rooms.values()) if (room.kind === 'private' && room.code === code) return room;
    return undefined;
  }

  members(room) { return room.slots.filter((m) => m !== null); }

  isJoinable(room) {
    return room.phase === 'gathering' && !room.locked && this.members(room).length < room.size;
  }

  // Why a member cannot join, or '' when it can.
  joinRefusal(room) {
    if (!room) return 'Invalid room code!';
    if (room.phase !== 'gathering' || room.locked) return 'The race has already started in this room!';
    if (this.members(room).length >= room.size) return 'The room is full!';
    return '';
  }

  // member: {id, node, account, name, cash, profile, trp, trw}. Returns '' when joined, else the
  // refusal's text.
  join(roomId, member, host) {
    const room = this.rooms.get(roomId);
    const refusal = this.joinRefusal(room);
    if (refusal) return refusal;
    if (this.memberRoom.has(member.id)) return 'Already in a room!';
    const wasJoinable = this.isJoinable(room);
    const m = Object.assign({ state: State.InRoom, ready: 0, host: host ? 1 : 0, buckets: {} }, member);
    m.index = room.slots.indexOf(null);
    room.slots[m.index] = m;
    this.memberRoom.set(m.id, room);
    if (host) {
      this.hooks.send([m], 'getroomid', { r: room.code, mp: room.size, b: room.bet, l: room.location, ri: room.roadIndex });
    }
    const others = this.members(room).filter((o) => o !== m);
    for (const o of others) this.hooks.send([m], 'spawn', this.spawn(room, o));
    this.hooks.send([m], 'spawn', this.spawn(room, m));
    if (others.length > 0) this.hooks.send(others, 'spawn', this.spawn(room, m));
    // A late member learns what the host set before it came: the bet, as the tiles.
    if (room.kind === 'private' && !host && room.bet !== GLOBAL_BET) this.hooks.send([m], 'OnPrivateBetAmountChanged', { b: room.bet });
    if (room.kind === 'private' && room.tiles !== null && !host) this.hooks.send([m], 'UpdateTiles', { t: room.tiles });
    if (wasJoinable !== this.isJoinable(room)) this.hooks.joinable(room, this.isJoinable(room));
    return '';
  }

  // Every key of the spawn record, in its order.
  spawn(room, m) {
    const p = m.profile;
    return {
      i: m.id, index: m.index, un: m.name, ci: p.ci, wi: p.wi, coi: p.coi, li: p.li, s: p.s, np: p.np,
      sul: p.sul, bul: p.bul, hul: p.hul, ali: p.ali, uc: m.cash, pr: m.ready, h: m.host, mp: room.size,
      uls: m.state, trp: m.trp, trw: m.trw, lighting: room.lighting, l: room.location, ri: room.roadIndex,
      td: room.traffic, loi: room.id,
    };
  }

  leave(memberId) {
    const room = this.memberRoom.get(memberId);
    if (!room) return;
    const m = room.slots.find((o) => o && o.id === memberId);
    const wasJoinable = this.isJoinable(room);
    room.slots[m.index] = null;
    this.memberRoom.delete(memberId);
    if (room.race && room.race.racers.has(m.id)) room.race.racers.get(m.id).left = true;
    this.hooks.left(m);
    const rest = this.members(room);
    if (rest.length === 0) {
      this.remove(room);
      return;
    }
    this.hooks.send(rest, 'disconnected', { i: m.id, u: m.name });
    if (room.kind === 'private' && m.host) {
      const next = rest[0];
      next.host = 1;
      this.hooks.send(rest, 'HostChanged', { i: next.id });
    }
    if (room.race) {
      this.checkStart(room);
      this.checkResult(room);
    }
    if (wasJoinable !== this.isJoinable(room)) this.hooks.joinable(room, this.isJoinable(room));
  }

  remove(room) {
    clearTimeout(room.timer);
    this.rooms.delete(room.id);
    this.hooks.removed(room);
  }

  // ---- events of members ----

  event(memberId, name, data) {
    const room = this.memberRoom.get(memberId);
    if (!room) return;
    const m = room.slots.find((o) => o && o.id === memberId);
    if (!Object.hasOwn(HANDLERS, name)) return;
    const handler = HANDLERS[name];
    const bucket = this.config.limits ? this.bucket(m, name) : null;
    if (bucket && bucket.tokens < 1) return;
    const refusal = handler.call(this, room, m, data);
    if (refusal) {
      room.refused++;
      this.hooks.refused(m, name, refusal);
    } else if (bucket) {
      bucket.tokens -= 1;
    }
  }

  // The member's bucket for that event, refilled up to now; null for events without one.
  bucket(m, name) {
    const limit = BUCKETS[name];
    if (!limit) return null;
    const [burst, perSecond] = limit;
    const t = this.hooks.now();
    const b = m.buckets[name] || (m.buckets[name] = { tokens: burst, t });
    b.tokens = Math.min(burst, b.tokens + ((t - b.t) / 1000) * perSecond);
    b.t = t;
    return b;
  }

  others(room, m) { return this.members(room).filter((o) => o !== m); }

  hostOnly(room, m) {
    if (room.kind !== 'private') return 'not a private room';
    if (!m.host) return 'not the host';
    if (room.phase !== 'gathering') return 'the race is on';
    return '';
  }

  setState(room, m, l) {
    if (room.kind === 'private' && l === State.StartLocked) return 'no start lock in a private room';
    if (l === State.RaceLoading && room.phase !== 'racing') {
      const refusal = this.raceRefusal(room);
      if (refusal) return refusal;
      this.startRacing(room);
    }
    m.state = l;
    this.hooks.send(this.members(room), 'ChangeLobbyState', { i: m.id, u: l });
    if (l === State.StartLocked && room.kind === 'global' && !room.locked && room.phase === 'gathering') {
      room.locked = true;
      this.hooks.joinable(room, false);
    }
    if (l === State.RaceReady) this.checkStart(room);
    return '';
  }

  // Why a room's race may not start yet: a private room wants everyone in and ready, a global
  // room a full room or a locked start.
  raceRefusal(room) {
    const members = this.members(room);
    if (room.phase !== 'gathering') return 'no race to load';
    if (members.length < 2) return 'alone in the room';
    if (room.kind === 'private') {
      if (members.length < room.size || members.some((o) => !o.ready)) return 'not everyone is ready';
    } else if (!room.locked && members.length < room.size) {
      return 'the start is not locked';
    }
    return '';
  }

  startRacing(room) {
    const wasJoinable = this.isJoinable(room);
    room.phase = 'racing';
    const racers = new Map();
    for (const o of this.members(room)) {
      racers.set(o.id, { index: o.index, account: o.account, name: o.name, avatar: o.profile.ali, time: null, left: false });
    }
    room.race = { racers, started: false, finishes: [], resultSent: false };
    if (wasJoinable) this.hooks.joinable(room, false);
  }

  checkStart(room) {
    const race = room.race;
    if (!race || race.started) return;
    const present = this.members(room);
    if (present.length === 0) return;
    const ready = present.filter((o) => o.state === State.RaceReady).length;
    if (ready === present.length) {
      this.startRace(room);
    } else if (ready > 0 && !room.timer) {
      // A racer that never arrives does not hold the others for ever.
      room.timer = setTimeout(() => { room.timer = null; if (room.race && !room.race.started) this.startRace(room); },
        this.config.startTimeoutMs);
    }
  }

  startRace(room) {
    clearTimeout(room.timer);
    room.race.started = true;
    this.hooks.send(this.members(room), 'CanStartTheRace', undefined);
    room.timer = setTimeout(() => { room.timer = null; this.sendResult(room); }, this.config.resultTimeoutMs);
  }

  finish(room, m, data) {
    const race = room.race;
    if (!race || !race.started || race.resultSent) return 'no race running';
    const racer = race.racers.get(m.id);
    if (!racer || racer.time !== null) return 'not racing';
    if (!isObject(data)) return 'no record';
    const r = num(data.rt, 0, MAX_RACE_SECONDS);
    const speed = num(data.m, 0, 10000);
    const points = room.kind === 'global' ? int(data.p, 0, 10000) : 0;
    const penalty = num(data.pt, 0, MAX_RACE_SECONDS);
    if (r === undefined || r <= 0 || speed === undefined || points === undefined || penalty === undefined) return 'bad record';
    racer.time = r;
    racer.points = points;
    race.finishes.push(m.id);
    this.hooks.send(this.members(room), 'RaceCompleted', { i: m.id, u: m.name, r, m: speed, p: points, pt: penalty });
    this.checkResult(room);
    return '';
  }

  checkResult(room) {
    const race = room.race;
    if (!race || !race.started || race.resultSent) return;
    for (const racer of race.racers.values()) if (racer.time === null && !racer.left) return;
    this.sendResult(room);
  }

  // Finish times ascending (ties in arrival order), then the racers without a finish in slot
  // order; per slot its time, 10000 without a finish, 0 where nobody raced.
  sendResult(room) {
    const race = room.race;
    if (!race || race.resultSent) return;
    clearTimeout(room.timer);
    room.timer = null;
    race.resultSent = true;
    const finishers = race.finishes.map((id) => race.racers.get(id));
    finishers.sort((a, b) => a.time - b.time);
    const unfinished = [...race.racers.values()].filter((r) => r.time === null).sort((a, b) => a.index - b.index);
    const result = finishers.map((r) => r.time).concat(unfinished.map(() => NO_FINISH));
    const userOrderRaceTime = new Array(room.size).fill(NO_RACER);
    for (const r of race.racers.values()) userOrderRaceTime[r.index] = r.time === null ? NO_FINISH : r.time;
    this.hooks.send(this.members(room), 'calculateTheResult', { result, userOrderRaceTime });
    this.hooks.result(room, finishers.concat(unfinished));
    room.race = null;
    if (room.kind === 'global') {
      room.phase = 'over';
      for (const o of this.members(room)) this.hooks.over(o);
      return;
    }
    // A private room opens again for its next race, with new traffic.
    room.phase = 'gathering';
    for (const o of this.members(room)) o.ready = 0;
    const traffic = this.traffic();
    room.traffic.tvo = traffic.tvo;
    room.traffic.tvln = traffic.tvln;
    this.hooks.send(this.members(room), 'UpdateTrafficOrder', { td: room.traffic });
    if (this.isJoinable(room)) this.hooks.joinable(room, true);
  }

  kick(room, m, data) {
    const refusal = this.hostOnly(room, m);
    if (refusal) return refusal;
    const id = isObject(data) ? text(data.i, 64) : undefined;
    const target = this.members(room).find((o) => o.id === id);
    if (!target || target === m) return 'no such member';
    this.hooks.send(this.members(room), 'kickout', { i: target.id });
    this.leave(target.id);
    return '';
  }

  snapshot() {
    return [...this.rooms.values()].map((room) => ({
      id: room.id, kind: room.kind, size: room.size, code: room.code, phase: room.phase, locked: room.locked,
      bet: room.bet, location: room.location, roadIndex: room.roadIndex, lighting: room.lighting, tiles: room.tiles,
      refused: room.refused, raceStarted: !!(room.race && room.race.started),
      members: this.members(room).map((m) => ({
        id: m.id, node: m.node, index: m.index, name: m.name, state: m.state, ready: m.ready, host: m.host, cash: m.cash,
      })),
    }));
  }
}

const finite = (v) => num(v, -1e6, 1e6);

const HANDLERS = {
  ChangeLobbyState(room, m, data) {
    const l = isObject(data) ? int(data.l, 0, 6) : undefined;
    if (l === undefined) return 'bad state';
    return this.setState(room, m, l);
  },
  RaceCompleted(room, m, data) { return this.finish(room, m, data); },
  updatePosition(room, m, data) {
    if (!isObject(data) || !isObject(data.p)) return 'bad position';
    const x = finite(data.p.x), z = finite(data.p.z);
    const values = ['l', 's', 'm', 'a', 'c'].map((k) => finite(data[k]));
    if (x === undefined || z === undefined || values.includes(undefined)) return 'bad position';
    const [l, s, mm, a, c] = values;
    this.hooks.send(this.others(room, m), 'updatePosition', { d: m.id, p: { x, z }, l, s, m: mm, a, c });
    return '';
  },
  UpdateHorn(room, m) {
    this.hooks.send(this.others(room, m), 'UpdateHorn', { i: m.id });
    return '';
  },
  EmojiTaunt(room, m, data) {
    const e = isObject(data) ? int(data.e, 0, 7) : undefined;
    if (e === undefined) return 'bad taunt';
    this.hooks.send(this.others(room, m), 'EmojiTaunt', { i: m.id, e });
    return '';
  },
  UpdateUerCash(room, m, data) {
    const u = isObject(data) ? num(typeof data.u === 'string' ? Number(data.u) : data.u, 0, 1e12) : undefined;
    if (u === undefined) return 'bad cash';
    m.cash = Math.trunc(u);
    this.hooks.send(this.members(room), 'UpdateUerCash', { i: m.id, u: m.cash });
    return '';
  },
  PlayerReady(room, m, data) {
    if (room.kind !== 'private' || room.phase !== 'gathering') return 'not in a private room\'s lobby';
    const p = isObject(data) ? int(data.p, 0, 1) : undefined;
    if (p === undefined) return 'bad ready';
    if (p === 1 && m.cash < room.bet) return 'cannot pay the bet';
    m.ready = p;
    this.hooks.send(this.members(room), 'PlayerReady', { i: m.id, u: m.name, p });
    return '';
  },
  OnPrivateBetAmountChanged(room, m, data) {
    const refusal = this.hostOnly(room, m);
    if (refusal) return refusal;
    const b = isObject(data) ? int(data.b, 0, 1e9) : undefined;
    if (!BETS.includes(b)) return 'bad bet';
    room.bet = b;
    this.hooks.send(this.others(room, m), 'OnPrivateBetAmountChanged', { b });
    // Whoever was ready and cannot pay the new bet is ready no more.
    for (const o of this.members(room)) {
      if (o.ready && o.cash < b) {
        o.ready = 0;
        this.hooks.send(this.members(room), 'PlayerReady', { i: o.id, u: o.name, p: 0 });
      }
    }
    return '';
  },
  ChangeLocation(room, m, data) {
    const refusal = this.hostOnly(room, m);
    if (refusal) return refusal;
    const l = isObject(data) ? int(data.l, 0, 3) : undefined;
    const ri = l === undefined ? undefined : int(data.ri, 0, ROAD_STARTS[l] - 1);
    if (ri === undefined) return 'bad location';
    room.location = l;
    room.roadIndex = ri;
    this.hooks.send(this.others(room, m), 'ChangeLocation', { l, ri, lighting: room.lighting });
    return '';
  },
  UpdateTiles(room, m, data) {
    const refusal = this.hostOnly(room, m);
    if (refusal) return refusal;
    const t = isObject(data) ? int(data.t, 0, TILES - 1) : undefined;
    if (t === undefined) return 'bad tile';
    room.tiles = t;
    this.hooks.send(this.others(room, m), 'UpdateTiles', { t });
    return '';
  },
  kickout(room, m, data) { return this.kick(room, m, data); },
  updateTotalRacesPlayed(room, m) {
    const racer = room.race && room.race.racers.get(m.id);
    if (!racer || racer.counted) return 'not racing';
    racer.counted = true;
    this.hooks.played(m);
    return '';
  },
  // The sender's totals as this server keeps them (the connection's side puts them in).
  updateRaceDetails(room, m, data) {
    const p = isObject(data) ? int(data.p, 0, 1e9) : undefined;
    const w = isObject(data) ? int(data.w, 0, 1e9) : undefined;
    if (p === undefined || w === undefined) return 'bad totals';
    this.hooks.send(this.members(room), 'updateRaceDetails', { i: m.id, p, w });
    return '';
  },
};

module.exports = { Rooms, readProfile, readJoin, BETS, NO_FINISH, State };
