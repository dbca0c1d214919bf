#!/usr/bin/env bash
# Starts the stand-in servers for local play: the game server's HTTP API and its socket
# endpoint on one port (3000 unless PORT says otherwise), and the second base (the referral,
# redeem, claim and feedback scripts under /apps/api/, and /status/405 for the connectivity
# probe) on another (3001 unless API_PORT says otherwise). Start the game against them with
#   OVERLANE_GAME_SERVER=http://127.0.0.1:3000/ OVERLANE_API_URL=http://127.0.0.1:3001/apps/api/ \
#     OVERLANE_PROBE_URL=http://127.0.0.1:3001/status/405 scripts/run.sh
# They run until stopped (Ctrl-C); extra arguments go to tools/socket_server/server.js.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
port="${PORT:-3000}"
api_port="${API_PORT:-3001}"
coproc SECOND { exec python3 tools/test_http_server.py --port "$api_port"; }
trap 'kill "$SECOND_PID" 2>/dev/null' EXIT
read -r -t 10 _ <&"${SECOND[0]}" || { echo "the second base did not start on port $api_port" >&2; exit 1; }
echo "second base on http://127.0.0.1:$api_port/apps/api/; for its requests add" \
  "OVERLANE_API_URL=http://127.0.0.1:$api_port/apps/api/ OVERLANE_PROBE_URL=http://127.0.0.1:$api_port/status/405" >&2
node tools/socket_server/server.js --port "$port" --serve "$@"
