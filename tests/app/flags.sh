#!/usr/bin/env bash
# The command line: help, refused combinations and their exit codes, and one prefixed line
# for every complaint.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0

# expect EXIT_CODE ARGS...: runs headless-safe arguments and checks the exit code and stderr.
expect() {
  local want="$1"; shift
  local got=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$binary" "$@" >"$dir/out" 2>"$dir/err" || got=$?
  if [ "$got" -ne "$want" ]; then
    echo "overlane $*: exit $got, expected $want"; cat "$dir/err"; failures=$((failures + 1))
  fi
  if grep -qv '^overlane: ' "$dir/err"; then
    echo "overlane $*: a line on stderr without the prefix:"; cat "$dir/err"; failures=$((failures + 1))
  fi
}

for help in --help -h; do
  expect 0 "$help"
  grep -q -- '--memory-store' "$dir/out" || { echo "$help does not document --memory-store"; failures=$((failures + 1)); }
  grep -q -- '--script FILE' "$dir/out" || { echo "$help does not document --script"; failures=$((failures + 1)); }
  [ -s "$dir/err" ] && { echo "$help wrote to stderr"; failures=$((failures + 1)); }
done
expect 2 --frames 10 --seconds 1
expect 2 --headless --screenshot "$dir/shot.png" --frames 1
expect 2 --screenshot "$dir/shot.png" --frames 1 --data-dir "$dir"
[ -e "$dir/shot.png" ] && { echo "a screenshot was written without a window"; failures=$((failures + 1)); }
expect 2 --no-such-flag
expect 2 --frames
expect 2 --fixed-dt 0
expect 0 --headless --memory-store --frames 3 --fixed-dt 0.02 --data-dir "$dir"
exit $((failures > 0))
