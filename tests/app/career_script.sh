#!/usr/bin/env bash
# A career race through the real executable, from the store of a player past the first-run
# guide and tips (the in-race ones included, which pause the race), with automatic acceleration and the career mode last chosen (the mode panel's
# career card lies beyond the screen, where a script cannot scroll, and the panel opens on it chosen): the landing screen, the garage, the
# career map on level 1, its race button into the City race against Mamba, the race to its
# result, the next-level button back to the career map on level 2 and its race button. The
# store then holds the career list with level 1 completed and level 2 current, and exactly the
# first-win cash of level 1.
set -uo pipefail
. "$(dirname "$0")/store.sh"
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# The car only drives itself straight, so whether it beats level 1's rival rests on the seeded
# traffic: seed 9 is a race it wins. A change to what draws from the random source can turn it
# into a loss, which stops this script at NextLevel_Button.
run() {
  timeout 120 "$binary" --headless --fixed-dt 0.02 --seed 9 --data-dir "$dir" "$@" >"$dir/out" 2>"$dir/err"
}
run --seconds 0.5 || { echo "the first run ended with $?: $(cat "$dir/err")"; exit 1; }
# A returning player past the guide and the in-race tips, who last chose the career card.
seed_store "$dir/prefs.sqlite" OBS=1 OBIHSS=1 OBIOTC=1 OBIHOS=1 ULSCMA=1 ULSGM=5 OnboardingForChallengeMode=1
cat >"$dir/script" <<'SCRIPT'
wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
# the mode panel opens with the last chosen career card selected, the card itself off screen
wait 1
# the career card's Next opens the map, whose race button starts the selected level
tap Canvas/NextBUttonPanelBG/NextButton
wait-for CareerRace_Button 5
wait 1.5
tap CareerRace_Button
wait-scene City_Highway 20
wait-for CareerRaceMode_GamePlay/PlayerSlots/OpponentSlot_1 2
# the car drives itself to the line; the result turns its slots in
wait 110
tap NextLevel_Button
wait-scene Garage 15
wait-for CareerRace_Button 5
wait 2
tap CareerRace_Button
wait-scene City_Highway 20
quit
SCRIPT
run --script "$dir/script" || { echo "the career script ended with $?: $(tail -3 "$dir/err")"; exit 1; }
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs").fetchall())
career = str(rows.get("CareerRaceModeNumberOfLevelCompleted"))
want = "|".join(["0", "1"] + ["2"] * 48)
if career != want:
    sys.exit(f"career list {career!r}, expected {want!r}")
if int(rows.get("userCoins") or 0) != 2000:
    sys.exit(f"cash {rows.get('userCoins')}, expected the 2,000 of level 1's first win, credited once")
if str(rows.get("ULSGM")) != "5":
    sys.exit(f"last mode {rows.get('ULSGM')}, expected the career race")
PY
