#!/usr/bin/env bash
# Builds and runs every test. With --sanitize, the address + undefined-behaviour build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null; then
  ctest --preset "$preset"
else
  # The desktop backend's tests open a real window on a virtual display.
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset"
fi
