'use strict';
// A week's leaderboard rows as the game shows them: the first `top` by points and, when the
// top is ten, the asking player's own row below them as an eleventh.

function leaderboardRows(rows, qv, top) {
  const out = [];
  rows.forEach((r, k) => {
    const own = r.qv_id === qv;
    if (k < top || (own && top === 10)) {
      out.push({ qv_id: r.qv_id, position: k + 1, points: r.points, displayname: r.displayname,
        avatar_index: r.avatar_index, current_player: own ? 'Y' : 'N' });
    }
  });
  return out;
}

module.exports = { leaderboardRows };
