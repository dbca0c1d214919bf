'use strict';
// Which rows a week's answer carries: the top ten and the asking player's own below them.

const { test } = require('node:test');
const assert = require('assert');
const { leaderboardRows } = require('../lib/leaderboard');

const week = (n) => Array.from({ length: n }, (_, k) => ({ qv_id: 100 + k, points: 1000 - k, displayname: 'R' + k, avatar_index: k % 4 }));

const CASES = [
  { name: 'twelve racers, the asker twelfth: eleven rows, its own last', rows: 12, qv: 111, top: 10, positions: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12], own: 12 },
  { name: 'the asker in the top ten: ten rows', rows: 12, qv: 103, top: 10, positions: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], own: 4 },
  { name: 'an asker not on the board: ten rows', rows: 12, qv: 5, top: 10, positions: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], own: null },
  { name: 'last week\'s top three, the asker fifth', rows: 6, qv: 104, top: 3, positions: [1, 2, 3], own: null },
  { name: 'an empty week', rows: 0, qv: 1, top: 10, positions: [], own: null },
];

for (const c of CASES) {
  test('leaderboard: ' + c.name, () => {
    const rows = leaderboardRows(week(c.rows), c.qv, c.top);
    assert.deepStrictEqual(rows.map((r) => r.position), c.positions);
    const own = rows.filter((r) => r.current_player === 'Y').map((r) => r.position);
    assert.deepStrictEqual(own, c.own === null ? [] : [c.own]);
    if (rows.length) assert.deepStrictEqual(Object.keys(rows[0]), ['qv_id', 'position', 'points', 'displayname', 'avatar_index', 'current_player']);
  });
}
