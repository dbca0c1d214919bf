#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang 14) and runs each from its seed corpus in
# tests/fuzz/corpus/<target>/ for SECONDS (default 30: the six targets take three minutes).
# New inputs go to build/fuzz/corpus/<target>/, findings to build/fuzz/findings/. Exits non-zero
# on the first finding. A longer run of one target: scripts/fuzz.sh 1200 script_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # A script line may be 4096 bytes long; the other inputs are records of a few kilobytes.
  max_len=4096
  [ "$name" = script ] && max_len=16384
  echo "fuzz: $target for $seconds s"
  "build/fuzz/$target" "$corpus" "tests/fuzz/corpus/$name" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" \
    2>"build/fuzz/$name.log" || { tail -40 "build/fuzz/$name.log"; exit 1; }
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "build/fuzz/$name.log" | tail -2
done
