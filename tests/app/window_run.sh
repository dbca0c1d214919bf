#!/usr/bin/env bash
# In a window (a virtual display in the test run) and without a sound device, the executable
# opens its window, keeps the sound libraries' own complaints off stderr and says only its own
# lines.
set -uo pipefail
binary="$1"
[ -n "${DISPLAY:-}" ] || exit 77
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
code=0
timeout 30 "$binary" --seconds 1 --memory-store 2>"$dir/err" || code=$?
[ "$code" -eq 0 ] || { echo "exit $code"; cat "$dir/err"; exit 1; }
if grep -q 'running headless' "$dir/err"; then echo "no window opened on $DISPLAY"; cat "$dir/err"; exit 1; fi
if grep -qv '^overlane: ' "$dir/err"; then echo "stderr had lines not of ours:"; cat "$dir/err"; exit 1; fi
[ "$(wc -l <"$dir/err")" -le 1 ] || { echo "more than one line:"; cat "$dir/err"; exit 1; }
