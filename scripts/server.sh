#!/usr/bin/env bash
# Starts the stand-in game server for local play: its HTTP API and its socket endpoint on one
# port (3000 unless PORT says otherwise). Start the game against it with
#   OVERLANE_GAME_SERVER=http://127.0.0.1:3000/ scripts/run.sh
# It runs until stopped (Ctrl-C); extra arguments go to tools/socket_server/server.js.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec node tools/socket_server/server.js --port "${PORT:-3000}" --serve "$@"
