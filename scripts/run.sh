#!/usr/bin/env bash
# Builds the game and starts it; without a display it runs headless. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target overlane
exec build/default/overlane "$@"
