#!/usr/bin/env bash
# The include checker on small trees: a clean one passes, and each planted violation fails
# with a line naming the file that breaks the rule.
set -uo pipefail
checker=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps every rule.
clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{engine/core,engine/math,engine/render,engine/backends/sdl,game/core,game/driving,game/scenes,app,tests}
  cd "$work/tree"
  printf 'core -> online\ndriving -> core   # a comment\nscenes -> *\n' > game/DEPENDENCIES
  echo '#include "engine/math/vector.h"' > engine/core/clock.h
  echo '#include "engine/core/clock.h"' > engine/render/camera.h
  echo '#include "engine/render/camera.h"' > engine/backends/sdl/draw.cpp
  printf '#include "engine/render/camera.h"\n#include "game/online/network_client.h"\n' > game/core/toast.cpp
  echo '#include "game/core/toast.h"' > game/driving/car.cpp
  printf '#include "game/driving/car.h"\n#include <vector>\n' > game/scenes/race.cpp
  echo '#include "engine/backends/sdl/draw.h"' > app/main.cpp
  echo '#include "engine/backends/sdl/draw.h"' > tests/draw_test.cpp
}

expect() {
  local want=$1 name=$2 file=${3:-}
  local out rc
  out=$("$checker" "$work/tree" 2>&1)
  rc=$?
  if [ "$want" = pass ]; then
    [ $rc -eq 0 ] || { echo "FAIL $name: rejected a clean tree: $out"; failures=$((failures + 1)); }
  elif [ $rc -eq 0 ] || [[ $out != *"$file"* ]]; then
    echo "FAIL $name: rc $rc, output: $out"
    failures=$((failures + 1))
  fi
}

clean_tree
expect pass "clean tree"

# name | file | line it gets
cases=(
  "engine includes game|engine/render/camera.h|#include \"game/core/game_manager.h\""
  "engine/core includes render|engine/core/clock.h|#include \"engine/render/camera.h\""
  "game includes the backend|game/core/toast.cpp|#include \"engine/backends/sdl/draw.h\""
  "core includes driving|game/core/toast.cpp|#include \"game/driving/car.h\""
  "driving includes online|game/driving/car.cpp|#  include \"game/online/network_client.h\""
  "folder without a line|game/world/road.cpp|#include \"game/core/toast.h\""
)
for c in "${cases[@]}"; do
  IFS='|' read -r name file line <<< "$c"
  clean_tree
  mkdir -p "$(dirname "$file")"
  echo "$line" >> "$file"
  expect fail "$name" "$file"
done

[ $failures -eq 0 ] && echo "include checker: all cases behave"
exit $((failures > 0))
