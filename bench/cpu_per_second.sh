#!/usr/bin/env bash
# Whole-process CPU per simulated second: our game headless on a fixed step, from the landing
# screen into a free ride at Green (bench/free_ride.script) for 90 simulated seconds, about 70
# of them racing; then, when Debian's supertuxkart is installed, its headless race of 20
# simulated seconds, and the ratio of the two. Usage: bench/cpu_per_second.sh path/to/overlane
set -uo pipefail
binary="${1:?usage: $0 path/to/overlane}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tests/app/store.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
seconds=90

# CPU seconds (user + system) of a command, its output dropped.
cpu_of() {
  /usr/bin/time -f "%U %S" -o "$dir/time" "$@" >"$dir/out" 2>"$dir/err" || return 1
  awk '{ print $1 + $2 }' "$dir/time"
}

"$binary" --headless --fixed-dt 0.02 --seconds 0.5 --data-dir "$dir" >/dev/null 2>&1
seed_store "$dir/prefs.sqlite" ULSCMA=1
ours=$(cpu_of "$binary" --headless --fixed-dt 0.016666 --seed 5 --data-dir "$dir" --seconds "$seconds" \
  --script "$here/free_ride.script") || { echo "our run failed: $(tail -3 "$dir/err")"; exit 1; }
ours_ms=$(awk -v c="$ours" -v s="$seconds" 'BEGIN { printf "%.2f", c * 1000 / s }')
echo "overlane:     ${ours_ms} ms of CPU per simulated second (${ours} s over ${seconds} s)"

if ! command -v supertuxkart >/dev/null; then
  echo "supertuxkart: not installed, comparison skipped"
  exit 0
fi
stk_seconds=20
theirs=$(HOME="$dir" cpu_of supertuxkart --no-graphics --profile-time=$stk_seconds -N --numkarts=4 --track=lighthouse) ||
  { echo "supertuxkart's run failed"; exit 1; }
theirs_ms=$(awk -v c="$theirs" -v s="$stk_seconds" 'BEGIN { printf "%.2f", c * 1000 / s }')
echo "supertuxkart: ${theirs_ms} ms of CPU per simulated second (${theirs} s over ${stk_seconds} s)"
awk -v a="$ours_ms" -v b="$theirs_ms" 'BEGIN { printf "ratio:        %.2f\n", a / b }'
