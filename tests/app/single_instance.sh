#!/usr/bin/env bash
# One game per data folder: while a first process runs, a second on the same folder says so and
# exits with 1 before it starts; another folder runs. A first process killed outright leaves
# the folder free for the next start.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
other="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$dir" "$other"' EXIT
# Paced to real time, so that it is still running while the others start.
"$binary" --headless --seconds 60 --data-dir "$dir" >/dev/null 2>"$dir.first-err" &
first=$!
# The folder is locked before the store is opened: once the file is there, the lock is held.
for _ in $(seq 1 600); do [ -e "$dir/prefs.sqlite" ] && break; sleep 0.05; done
[ -e "$dir/prefs.sqlite" ] || { echo "the first game made no store"; exit 1; }
"$binary" --headless --fixed-dt 0.02 --seconds 0.5 --data-dir "$dir" >"$other/out" 2>"$other/err"
code=$?
[ "$code" = 1 ] || { echo "the second game ended with $code"; exit 1; }
expected="overlane: the game is already running with this data folder ($dir)"
[ "$(grep -v "running headless" "$other/err")" = "$expected" ] || { echo "the second game said: $(cat "$other/err")"; exit 1; }
[ -z "$(cat "$other/out")" ] || { echo "the second game ran: $(head -3 "$other/out")"; exit 1; }
OVERLANE_DATA_DIR="$dir" "$binary" --headless --fixed-dt 0.02 --seconds 0.5 >/dev/null 2>&1
[ $? = 1 ] || { echo "the folder given by OVERLANE_DATA_DIR was not locked"; exit 1; }
"$binary" --headless --fixed-dt 0.02 --seconds 0.5 --data-dir "$other/data" >/dev/null 2>&1 ||
  { echo "a game on another folder did not run"; exit 1; }
kill -9 "$first"
wait "$first" 2>/dev/null
first=""
"$binary" --headless --fixed-dt 0.02 --seconds 0.5 --data-dir "$dir" >"$other/out" 2>"$other/err" ||
  { echo "after the first game was killed: $? $(cat "$other/err")"; exit 1; }
rm -f "$dir.first-err"
