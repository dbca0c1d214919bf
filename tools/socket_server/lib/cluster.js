'use strict';
// Several stand-in processes sharing their rooms through Redis: each room lives in the process
// that opened it; Redis holds where the open global room of each size and each private code is,
// and the race totals; pub/sub carries a player's events to its room's process and the room's
// texts back to the processes that hold the players' sockets. Each process listens on its own
// channel; messages from one process arrive in the order it sent them.

const crypto = require('crypto');
const { createClient } = require('redis');

const PREFIX = 'standin:';
const channel = (node) => PREFIX + 'node:' + node;
const REQUEST_MS = 5000;

// Deletes a key only while it still names this room.
const DELETE_IF = "if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) end return 0";

class RedisBus {
  constructor(url, node, log) {
    this.node = node;
    this.log = log;
    this.pub = createClient({ url });
    this.sub = this.pub.duplicate();
    this.pending = new Map();
    for (const c of [this.pub, this.sub]) c.on('error', (e) => log({ dir: 'event', event: 'redis error', error: String(e.message || e) }));
  }

  async start(onMessage) {
    await this.pub.connect();
    await this.sub.connect();
    await this.sub.subscribe(channel(this.node), (text) => this.receive(text, onMessage));
  }

  // One message, handled at once, in order of arrival.
  receive(text, onMessage) {
    const msg = JSON.parse(text);
    if (msg.op === 'reply') {
      const waiting = this.pending.get(msg.req);
      if (waiting) { this.pending.delete(msg.req); waiting(msg.value); }
      return;
    }
    const value = onMessage(msg);
    if (msg.req) Promise.resolve(value).then((v) => this.publish(msg.from, { op: 'reply', req: msg.req, value: v }));
  }

  publish(node, msg) {
    this.pub.publish(channel(node), JSON.stringify(msg))
      .catch((e) => this.log({ dir: 'event', event: 'redis error', error: String(e.message || e) }));
  }

  // Resolves with the other process's answer; a process that does not answer refuses.
  request(node, msg) {
    const req = this.node + ':' + crypto.randomBytes(6).toString('hex');
    return new Promise((resolve) => {
      const timer = setTimeout(() => { this.pending.delete(req); resolve('The room is not reachable!'); }, REQUEST_MS);
      this.pending.set(req, (value) => { clearTimeout(timer); resolve(value); });
      this.publish(node, Object.assign({ req, from: this.node }, msg));
    });
  }

  async stop() {
    await Promise.allSettled([this.sub.quit(), this.pub.quit()]);
  }
}

const at = (value) => {
  if (!value) return null;
  const [node, room] = value.split('|');
  return { node, room };
};

class RedisDirectory {
  constructor(bus, random) {
    this.redis = bus.pub;
    this.node = bus.node;
    this.random = random;
    this.rooms = null;
  }

  name(room) { return this.node + '|' + room.id; }

  async openGlobal(size) { return at(await this.redis.get(PREFIX + 'global:' + size)); }

  async claimCode(roomId) {
    for (;;) {
      const code = String(100000 + this.random.int(900000));
      if (await this.redis.set(PREFIX + 'code:' + code, this.node + '|' + roomId, { NX: true }) === 'OK') return code;
    }
  }

  async findCode(code) {
    if (!/^\d{1,16}$/.test(code)) return null;
    return at(await this.redis.get(PREFIX + 'code:' + code));
  }

  joinable(room, on) {
    if (room.kind !== 'global') return;
    const key = PREFIX + 'global:' + room.size;
    const done = on ? this.redis.set(key, this.name(room))
      : this.redis.eval(DELETE_IF, { keys: [key], arguments: [this.name(room)] });
    return done.catch(() => {});
  }

  removed(room) {
    const key = room.kind === 'global' ? PREFIX + 'global:' + room.size : PREFIX + 'code:' + room.code;
    this.redis.eval(DELETE_IF, { keys: [key], arguments: [this.name(room)] }).catch(() => {});
  }
}

class RedisAccounts {
  constructor(bus) { this.redis = bus.pub; }
  key(account) { return PREFIX + 'totals:' + account; }
  async get(account) {
    const t = await this.redis.hGetAll(this.key(account));
    return { played: Number(t.played || 0), won: Number(t.won || 0) };
  }
  async set(account, totals) { await this.redis.hSet(this.key(account), { played: totals.played, won: totals.won }); }
  async seed(account, totals) {
    await this.redis.hSetNX(this.key(account), 'played', String(totals.played));
    await this.redis.hSetNX(this.key(account), 'won', String(totals.won));
  }
  async add(account, field) { await this.redis.hIncrBy(this.key(account), field, 1); }
  async addPoints(week, account, points, displayname, avatar) {
    await this.redis.zIncrBy(PREFIX + 'week:' + week, points, String(account));
    await this.redis.hSet(PREFIX + 'player:' + account, { displayname, avatar_index: avatar });
  }
  async week(week) {
    const scored = await this.redis.zRangeWithScores(PREFIX + 'week:' + week, 0, -1, { REV: true });
    const rows = [];
    for (const { value, score } of scored) {
      const p = await this.redis.hGetAll(PREFIX + 'player:' + value);
      rows.push({ qv_id: Number(value), points: score, displayname: p.displayname || '', avatar_index: Number(p.avatar_index || 0) });
    }
    return rows.sort((a, b) => b.points - a.points || a.qv_id - b.qv_id);
  }
}

module.exports = { RedisBus, RedisDirectory, RedisAccounts };
