'use strict';
// The connection's side of the rooms: takes a registered player's room events, finds or makes
// the room (here or, through the bus, in another stand-in process), forwards the player's later
// events to the process that owns the room, and delivers what rooms send to this process's own
// sockets. Each player's events are handled one after another, in arrival order.

const { eventText } = require('./protocol');
const { Rooms, readJoin } = require('./rooms');
const { int } = require('./validate');

// Room directory and race totals of a process that runs alone.
class LocalDirectory {
  constructor(node, random) { this.node = node; this.random = random; this.rooms = null; }
  async openGlobal(size) {
    const room = this.rooms.findOpenGlobal(size);
    return room ? { node: this.node, room: room.id } : null;
  }
  async claimCode() {
    for (;;) {
      const code = String(100000 + this.random.int(900000));
      if (!this.rooms.findCode(code)) return code;
    }
  }
  async findCode(code) {
    const room = this.rooms.findCode(code);
    return room ? { node: this.node, room: room.id } : null;
  }
  joinable() {}
  removed() {}
}

// Race totals per account and the weekly points of global races.
class LocalAccounts {
  constructor() { this.totals = new Map(); this.weeks = new Map(); }
  async get(account) { return Object.assign({ played: 0, won: 0 }, this.totals.get(account)); }
  async set(account, totals) { this.totals.set(account, { played: totals.played, won: totals.won }); }
  async seed(account, totals) { if (!this.totals.has(account)) await this.set(account, totals); }
  async add(account, field) {
    const t = await this.get(account);
    t[field] += 1;
    this.totals.set(account, t);
  }
  async addPoints(week, account, points, displayname, avatar) {
    const rows = this.weeks.get(week) || this.weeks.set(week, new Map()).get(week);
    const row = rows.get(account) || { qv_id: account, points: 0 };
    row.points += points;
    row.displayname = displayname;
    row.avatar_index = avatar;
    rows.set(account, row);
  }
  // The week's rows, most points first.
  async week(week) {
    const rows = [...(this.weeks.get(week) || new Map()).values()].map((r) => Object.assign({}, r));
    return rows.sort((a, b) => b.points - a.points || a.qv_id - b.qv_id);
  }
}

// Points of a global race: by finishing position, the room's size times 100 for the winner and
// 100 less per place, plus the racer's own points (clean drive, overtakes); none without a finish.
function racePoints(size, rank, racer) {
  return racer.time === null ? 0 : (size - rank) * 100 + (racer.points || 0);
}

class Hub {
  // deliver(playerId, text): to this process's own socket of that player, if it still has one.
  constructor({ node, random, deliver, log, now, week, directory, accounts, bus }) {
    this.node = node;
    this.week = week || (() => 0);
    this.prefix = node ? node + '-' : '';  // of the ids of this process's players and rooms
    this.deliver = deliver;
    this.log = log;
    this.bus = bus || null;
    this.accounts = accounts || new LocalAccounts();
    this.clients = new Map();  // player id -> client of this process
    this.rooms = new Rooms({ prefix: this.prefix, random, hooks: this.roomHooks(now) });
    this.directory = directory || new LocalDirectory(node, random);
    this.directory.rooms = this.rooms;
  }

  roomHooks(now) {
    return {
      now,
      send: (members, event, data) => this.send(members, event, data),
      joinable: (room, on) => this.directory.joinable(room, on),
      removed: (room) => this.directory.removed(room),
      left: (member) => this.unroom(member),
      over: (member) => this.roomOver(member),
      refused: (member, event, reason) => this.log({ dir: 'event', event: 'refused', player: member.id, name: event, reason }),
      result: (room, ranking) => this.credit(room, ranking),
      played: (member) => this.accounts.add(member.account, 'played'),
    };
  }

  // One text for every recipient; members of other processes get it through the bus, one
  // message per process.
  send(members, event, data) {
    if (members.length === 0) return;
    const text = eventText(event, data);
    const remote = new Map();
    for (const m of members) {
      if (m.node === this.node) this.deliver(m.id, text);
      else (remote.get(m.node) || remote.set(m.node, []).get(m.node)).push(m.id);
    }
    for (const [node, ids] of remote) this.bus.publish(node, { op: 'deliver', ids, text });
  }

  credit(room, ranking) {
    const winner = ranking[0];
    if (winner && winner.time !== null) this.accounts.add(winner.account, 'won');
    if (room.kind !== 'global') return;
    const week = this.week();
    ranking.forEach((racer, rank) => {
      const points = racePoints(room.size, rank, racer);
      if (points > 0) this.accounts.addPoints(week, racer.account, points, racer.name, racer.avatar);
    });
  }

  unroom(member) {
    if (member.node !== this.node) {
      this.bus.publish(member.node, { op: 'unroom', id: member.id });
      return;
    }
    const client = this.clients.get(member.id);
    if (client) { client.room = null; client.roomOver = false; }
  }

  // A player whose global race is over may go on to another room.
  roomOver(member) {
    if (member.node !== this.node) {
      this.bus.publish(member.node, { op: 'over', id: member.id });
      return;
    }
    const client = this.clients.get(member.id);
    if (client) client.roomOver = true;
  }

  // ---- this process's players ----

  register(client) {
    this.clients.set(client.playerId, client);
    client.room = null;
    client.chain = Promise.resolve();
    client.pending = 0;
  }

  // In order, one at a time: a player's later event waits for its join to be settled. An event
  // with nothing before it is handled at once.
  queue(client, fn) {
    client.pending++;
    client.chain = client.chain.then(fn)
      .catch((e) => this.log({ dir: 'event', event: 'error', player: client.playerId, error: String(e.stack || e) }))
      .then(() => { client.pending--; });
  }

  onEvent(client, name, data) {
    if (!client.playerId) return;
    switch (name) {
      case 'joinGame': this.queue(client, () => this.join(client, data)); break;
      case 'getRaceDetails': this.queue(client, () => this.raceDetails(client)); break;
      case 'updateRaceDetails': this.queue(client, () => this.relayTotals(client)); break;
      default:
        if (client.pending === 0) this.forward(client, name, data);
        else this.queue(client, () => this.forward(client, name, data));
    }
  }

  onClose(client) {
    if (!client.playerId) return;
    client.closed = true;
    this.queue(client, () => {
      this.leave(client);
      if (this.clients.get(client.playerId) === client) this.clients.delete(client.playerId);
    });
  }

  async raceDetails(client) {
    const t = await this.accounts.get(client.account);
    this.deliver(client.playerId, eventText('getRaceDetails', { played: t.played, won: t.won }));
  }

  // The room hears the totals this server keeps, whatever the player claims.
  async relayTotals(client) {
    const t = await this.accounts.get(client.account);
    this.forward(client, 'updateRaceDetails', { p: t.played, w: t.won });
  }

  forward(client, name, data) {
    const at = client.room;
    if (!at) return;
    if (at.node === this.node) this.rooms.event(client.playerId, name, data);
    else this.bus.publish(at.node, { op: 'event', id: client.playerId, name, data });
  }

  leave(client) {
    const at = client.room;
    if (!at) return;
    client.room = null;
    client.roomOver = false;
    if (at.node === this.node) this.rooms.leave(client.playerId);
    else this.bus.publish(at.node, { op: 'leave', id: client.playerId });
  }

  async callJoin(target, member, host) {
    if (target.node === this.node) return this.rooms.join(target.room, member, host);
    return this.bus.request(target.node, { op: 'join', room: target.room, member, host });
  }

  async join(client, data) {
    const details = readJoin(data);
    if (!details) {
      this.log({ dir: 'event', event: 'refused', player: client.playerId, name: 'joinGame', reason: 'bad record' });
      return;
    }
    if (client.room && client.roomOver) this.leave(client);
    if (client.room || client.closed) return;
    // This server keeps no store across runs: an account it has not seen yet starts from the
    // totals its game last had.
    await this.accounts.seed(client.account, details);
    const t = await this.accounts.get(client.account);
    const member = {
      id: client.playerId, node: this.node, account: client.account,
      name: details.name === undefined ? client.profile.un : details.name, cash: details.cash,
      profile: client.profile, trp: t.played, trw: t.won,
    };
    let at = null;
    if (details.kind === 'global') {
      // An open room of that size anywhere, else a new one here; a room that filled up in the
      // meantime refuses and the next is tried.
      for (let attempt = 0; attempt < 3 && !at; ++attempt) {
        const target = await this.directory.openGlobal(details.size);
        if (!target) break;
        if (await this.callJoin(target, member, false) === '') at = target;
      }
      // Else a new room here, listed before its first member hears of it: a player told he is
      // in it must be findable by the next. Others may come in while it is being listed; one
      // that filled up meanwhile is theirs, and this member tries another new one.
      for (let attempt = 0; attempt < 3 && !at; ++attempt) {
        const room = this.rooms.createGlobal(details.size);
        await this.directory.joinable(room, true);
        if (this.rooms.join(room.id, member, false) === '') at = { node: this.node, room: room.id };
      }
      if (!at) {
        this.log({ dir: 'event', event: 'refused', player: client.playerId, name: 'joinGame', reason: 'no room' });
        return;
      }
    } else if (details.host) {
      const id = this.rooms.allocateId();
      const code = await this.directory.claimCode(id);
      const room = this.rooms.createPrivate(id, code, details.size, details.bet);
      this.rooms.join(room.id, member, true);
      at = { node: this.node, room: room.id };
      this.directory.joinable(room, this.rooms.isJoinable(room));
    } else {
      const target = await this.directory.findCode(details.code);
      const refusal = target ? await this.callJoin(target, member, false) : 'Invalid room code!';
      if (refusal) {
        this.deliver(client.playerId, eventText('checkroomidisvalid', { r: refusal }));
        return;
      }
      at = target;
    }
    client.room = at;
    if (client.closed) this.leave(client);
  }

  // ---- messages from other processes ----

  async onBus(msg) {
    switch (msg.op) {
      case 'deliver': for (const id of msg.ids) this.deliver(id, msg.text); return undefined;
      case 'join': return this.rooms.join(msg.room, msg.member, msg.host);
      case 'event': this.rooms.event(msg.id, msg.name, msg.data); return undefined;
      case 'leave': this.rooms.leave(msg.id); return undefined;
      case 'unroom': { const c = this.clients.get(msg.id); if (c) c.room = null; return undefined; }
      case 'over': { const c = this.clients.get(msg.id); if (c) c.roomOver = true; return undefined; }
      default: return undefined;
    }
  }

  // ---- test control ----

  async setTotals(account, totals) {
    const a = int(account, 0, 2147483647);
    if (a === undefined) throw new Error('bad account');
    await this.accounts.set(a, { played: int(totals.played, 0, 1e9) || 0, won: int(totals.won, 0, 1e9) || 0 });
  }
}

module.exports = { Hub };
