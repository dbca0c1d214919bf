#!/usr/bin/env bash
# Without any display the executable goes headless by itself, says so in one line, prints
# nothing else on stderr and ends a one-second run promptly.
set -euo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$binary" --seconds 1 --data-dir "$dir" \
  2>"$dir/stderr" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$dir/stderr"; exit 1; }
expected="overlane: running headless (no window, no sound)"
[ "$(cat "$dir/stderr")" = "$expected" ] || { echo "stderr was:"; cat "$dir/stderr"; exit 1; }
