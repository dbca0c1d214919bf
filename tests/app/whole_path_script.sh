#!/usr/bin/env bash
# The whole path through the real executable from a fresh store with automatic acceleration
# stored: the landing screen, Next to the garage, its first-run tips skipped, Next to the mode
# panel past the challenge-mode tip, the Endless card,
# Next to the location panel, Next into the Green race, the race to its result and Home back to
# the landing screen. The store then holds the credited cash, one race and the distance driven.
set -uo pipefail
. "$(dirname "$0")/store.sh"
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {
  timeout 120 "$binary" --headless --fixed-dt 0.02 --seed 5 --data-dir "$dir" "$@" >"$dir/out" 2>"$dir/err"
}
# A first short run makes the store; then the player's choice of automatic acceleration.
run --seconds 0.5 || { echo "the first run ended with $?: $(cat "$dir/err")"; exit 1; }
seed_store "$dir/prefs.sqlite" ULSCMA=1
cat >"$dir/script" <<'SCRIPT'
wait-scene LandingScreen
# the first-run welcome dims the screen 2 s after the landing shows: Next is tapped before it
wait 1
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
# the garage's first-run tips, skipped
tap GarageOnboarding_Canvas/Skip_Button
wait 0.5
# the car view's Next opens the mode panel under the challenge-mode tip
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/OnboardingInstructionForChallengeMode_GotitButton
wait 0.5
tap endless_Button
wait 1.5
# on to the location panel, then into the race at Green
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
wait-for FX_Canvas/LocationPanel/city_Button 2
tap Canvas/NextBUttonPanelBG/NextButton
wait-scene Green_Highway 15
# the car drives itself until it hits the traffic; the result's buttons show after the tally
wait 10
wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150
wait 8
tap GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button
wait-scene LandingScreen 15
wait-for Canvas/NextButtonPannelBG/Next_Button 2
quit
SCRIPT
run --script "$dir/script" || { echo "the path script ended with $?: $(tail -3 "$dir/err")"; exit 1; }
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs").fetchall())
expected = {"ULSGM": "1", "ULSL": "0", "ULSCMA": "1", "OBICILS": "1", "TNOR": "1"}
wrong = {key: (rows.get(key), value) for key, value in expected.items() if str(rows.get(key)) != value}
if wrong:
    sys.exit(f"stored (found, expected): {wrong}")
cash, distance, best = int(rows.get("userCoins") or 0), float(rows.get("TDT") or 0), float(rows.get("HDTISR") or 0)
if cash <= 0 or distance <= 0 or best != distance:
    sys.exit(f"after one race: cash {cash}, distance {distance}, best single race {best}")
PY
