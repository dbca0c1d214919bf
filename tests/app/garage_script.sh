#!/usr/bin/env bash
# The garage driven through the real executable from a store seeded with 40,000 cash: buy car 1,
# upgrade its speed once, buy a paint and a rim for it, then buy City on the location panel.
# The store must show each purchase and exactly the cash left: 40,000 - 12,000 (car 1)
# - 1,000 (speed level 2 of car 1) - 1,000 (paint 1) - 1,000 (rim 1) - 19,000 (City) = 6,000.
# Then it plays a challenge: back to the mode panel, the challenge card, the map, its current
# pin (challenge 1 on Green) and Next; the Green race scene must load with the challenge mode
# and challenge 0 stored as the current one.
set -uo pipefail
. "$(dirname "$0")/store.sh"
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {
  timeout 90 "$binary" --headless --fixed-dt 0.02 --seed 5 --data-dir "$dir" "$@" >"$dir/out" 2>"$dir/err"
}
# A first short run makes the store; then the cash and a player past the garage's tips who
# last raced Endless.
run --seconds 0.5 || { echo "the first run ended with $?: $(cat "$dir/err")"; exit 1; }
seed_store "$dir/prefs.sqlite" userCoins=40000 OnboardingForChallengeMode=1 OBS=1 ULSGM=1
cat >"$dir/script" <<'SCRIPT'
wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
# car 1: one step right, then its buy button
tap Canvas/Garage/RightArrow_Button
wait 2
tap Canvas/Garage/CarBuyPanel/carBuyButton
wait 2.5
# one speed level
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/upgrade_Button
wait 1
tap upgrade_speed_Btn
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/upgrade_Button
wait 1
# paint 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button
wait 1
tap Canvas/Garage/RightArrow_Button
wait 1
tap paintBuyButton
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button
wait 1
# rim 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/wheel_Button
wait 1
tap Canvas/Garage/RightArrow_Button
wait 1
tap wheelBuyButton
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/wheel_Button
wait 1
# the location panel, where City is bought
tap Canvas/NextBUttonPanelBG/NextButton
wait 1
tap Canvas/NextBUttonPanelBG/NextButton
wait 1
tap FX_Canvas/LocationPanel/city_Button
wait 1
tap cityBuy_Button
wait 1
# back to the mode panel, the challenge card, and Next onto the challenge map
tap Canvas/BackBUttonPanelBG/BackButton
wait 1.5
tap career_Button
wait 1
tap Canvas/NextBUttonPanelBG/NextButton
wait-for Canvas/ChallengeMode/CareerModeMap/MapContent/PinBtn_0
wait 2
# the current pin, which the map has already chosen, and Next into its race
tap Canvas/ChallengeMode/CareerModeMap/MapContent/PinBtn_0
wait 1
tap Canvas/NextBUttonPanelBG/NextButton
wait-scene Green_Highway 20
wait 1
quit
SCRIPT
run --script "$dir/script" || { echo "the garage script ended with $?: $(tail -3 "$dir/err")"; exit 1; }
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs").fetchall())
expected = {"userCoins": "6000", "C1L": "0", "ULSC": "1", "C1SUL": "2", "C1C": "0|1", "C1W": "0|1",
            "LocationLockStatus1": "0", "ULSL": "1", "ULSGM": "0", "LUCID": "0"}
wrong = {key: (rows.get(key), value) for key, value in expected.items() if str(rows.get(key)) != value}
sys.exit(f"stored (found, expected): {wrong}" if wrong else 0)
PY
