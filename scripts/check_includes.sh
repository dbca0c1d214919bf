#!/usr/bin/env bash
# Checks the include rules of the source tree under ROOT (default: this checkout):
#   engine/ never includes game/;
#   engine/core/ includes only engine/core/ and engine/math/;
#   engine/backends/ is included only from itself, app/, tests/ and bench/;
#   a game folder includes only itself, engine/ and the game folders game/DEPENDENCIES allows.
# Prints each broken rule and exits 1 when there is one.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

declare -A allowed
if [ -f game/DEPENDENCIES ]; then
  while IFS= read -r line; do
    line=${line%%#*}
    [[ $line == *"->"* ]] || continue
    folder=$(echo "${line%%->*}" | tr -d '[:space:]')
    allowed[$folder]=" $(echo "${line#*->}" | tr ',' ' ' | tr -s '[:space:]' ' ') "
  done < game/DEPENDENCIES
fi

broken=0
report() {
  echo "$1: $2" >&2
  broken=1
}

check() {
  local file=$1 inc=$2
  case $file in
    engine/*)
      [[ $inc == game/* ]] && report "$file" "the engine includes the game ($inc)"
      if [[ $file == engine/core/* && ( $inc == engine/* || $inc == game/* ) &&
            $inc != engine/core/* && $inc != engine/math/* ]]; then
        report "$file" "engine/core includes only engine/core and engine/math ($inc)"
      fi
      ;;
    game/*)
      local folder=${file#game/}
      folder=${folder%%/*}
      if [[ $inc == game/*/* ]]; then
        local target=${inc#game/}
        target=${target%%/*}
        if [[ $target != "$folder" ]]; then
          if [[ -z ${allowed[$folder]+set} ]]; then
            report "$file" "game/$folder has no line in game/DEPENDENCIES ($inc)"
          elif [[ ${allowed[$folder]} != *" * "* && ${allowed[$folder]} != *" $target "* ]]; then
            report "$file" "game/$folder may not include game/$target ($inc; see game/DEPENDENCIES)"
          fi
        fi
      fi
      ;;
  esac
  if [[ $inc == engine/backends/* && $file != engine/backends/* && $file != app/* &&
        $file != tests/* && $file != bench/* ]]; then
    report "$file" "only app/, tests/ and bench/ include engine/backends ($inc)"
  fi
  return 0
}

dirs=()
for d in engine game app tests bench; do [ -d "$d" ] && dirs+=("$d"); done
while IFS= read -r hit; do
  file=${hit%%:*}
  inc=${hit#*\"}
  inc=${inc%%\"*}
  check "$file" "$inc"
done < <(grep -rEo --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${dirs[@]}" || true)

exit $broken
