#!/usr/bin/env bash
# Scripted input through the real executable: a script drives it through the loading screen to
# the landing screen and echoes each step; a step that cannot be done ends the run with exit
# code 3 and one line naming the script line; an unreadable script is a bad command line; a
# script past the size or line-length limit ends with 3 before the first frame.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

# run SCRIPT_TEXT: runs headless on a fixed step; sets $code, $dir/out and $dir/err.
run() {
  printf '%s\n' "$1" >"$dir/script"
  code=0
  timeout 60 "$binary" --headless --fixed-dt 0.02 --seed 5 --memory-store --data-dir "$dir" \
    --script "$dir/script" >"$dir/out" 2>"$dir/err" || code=$?
}

run '# the landing screen, reached through the loading screen
wait-scene LandingScreen
wait-for Canvas/Title 1
tap Canvas/Title
hold Title 0.2
press Escape
key Space down
key Space up
tilt 0.5
wait 0.1
quit
wait-for Never'
[ "$code" -eq 0 ] || fail "a good script ended with $code: $(cat "$dir/err")"
expected=$(printf 'script: line %s ok\n' 2 3 4 5 6 7 8 9 10 11)
[ "$(cat "$dir/out")" = "$expected" ] || fail "echoed steps: $(cat "$dir/out")"

run 'wait-scene LandingScreen
tap Missing_Button'
[ "$code" -eq 3 ] || fail "a missing object ended with $code"
[ "$(cat "$dir/out")" = "script: line 1 ok" ] || fail "steps before the failure: $(cat "$dir/out")"
grep -qx 'overlane: script line 2: tap Missing_Button: no active object with that name or path' "$dir/err" ||
  fail "missing-object message: $(cat "$dir/err")"

run 'wait-scene Garage 3'
[ "$code" -eq 3 ] || fail "a time limit ended with $code"
grep -qx 'overlane: script line 1: wait-scene Garage: not loaded after 3 s (the scene is LandingScreen)' "$dir/err" ||
  fail "time-limit message: $(cat "$dir/err")"

code=0
"$binary" --headless --memory-store --script "$dir/no-such-script" 2>"$dir/err" >/dev/null || code=$?
[ "$code" -eq 2 ] || fail "an unreadable script ended with $code"
grep -q '^overlane: cannot read the script ' "$dir/err" || fail "unreadable-script message: $(cat "$dir/err")"

# A byte-order mark before the first command is skipped.
printf '\xEF\xBB\xBFwait-scene LandingScreen\nquit\n' >"$dir/bom-script"
code=0
timeout 60 "$binary" --headless --fixed-dt 0.02 --memory-store --script "$dir/bom-script" >"$dir/out" 2>"$dir/err" || code=$?
[ "$code" -eq 0 ] || fail "a script with a byte-order mark ended with $code: $(cat "$dir/err")"
[ "$(head -1 "$dir/out")" = "script: line 1 ok" ] || fail "after a byte-order mark: $(cat "$dir/out")"

# A script past the limits ends the run before its first frame: a device that never ends, a file
# of more than 1 MiB, a line of more than 4096 bytes.
limits() {
  code=0
  timeout 30 "$binary" --headless --memory-store --script "$1" >"$dir/out" 2>"$dir/err" || code=$?
  [ "$code" -eq 3 ] || fail "the script $1 ended with $code"
  [ "$(grep -v "running headless" "$dir/err")" = "$2" ] || fail "the script $1 said: $(head -c 300 "$dir/err")"
}
limits /dev/zero "overlane: the script /dev/zero is larger than 1048576 bytes"
limits /dev/urandom "overlane: the script /dev/urandom is larger than 1048576 bytes"
python3 -c "import sys; sys.stdout.write('wait 0.1\n' * 131073)" >"$dir/large-script"
limits "$dir/large-script" "overlane: the script $dir/large-script is larger than 1048576 bytes"
python3 -c "import sys; sys.stdout.write('wait 0.1\n# ' + 'x' * 4095 + '\n')" >"$dir/long-line"
limits "$dir/long-line" "overlane: script line 2: longer than 4096 bytes"
python3 -c "import sys; sys.stdout.write('wait-scene LandingScreen\n# ' + 'x' * 4094 + '\nquit\n')" >"$dir/edge-line"
code=0
timeout 60 "$binary" --headless --fixed-dt 0.02 --memory-store --script "$dir/edge-line" >"$dir/out" 2>"$dir/err" || code=$?
[ "$code" -eq 0 ] || fail "a line of exactly 4096 bytes ended with $code: $(cat "$dir/err")"
exit $((failures > 0))
