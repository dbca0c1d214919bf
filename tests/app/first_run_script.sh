#!/usr/bin/env bash
# A fresh install driven through the real executable from an empty data folder, no flag seeded:
# the welcome card, the intro pages, the install bonus, the cash and first-drive tips, the first
# drive into challenge 0 and home from its result; then Next to the garage, its tips in their
# order (welcome, choice, closing tip), the challenge-mode tip at the first Next with its got-it,
# Back, the Endless card, Back, Next, and into the race, which must be Endless. A second launch
# shows no tip, and there the back key opens the quit prompt, whose Yes ends the game.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {
  timeout 120 "$binary" --headless --fixed-dt 0.02 --seed 5 --data-dir "$dir" --script "$dir/script" >"$dir/out" 2>"$dir/err"
}
card=Onboarding_Canvas/Instruction/WomenInstruction
pages=Onboarding_Canvas/AllGameModeIntro
ok=Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox/OnBoardingInstructionOk_Button
tips=GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button
challengeTip=GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box
cat >"$dir/script" <<SCRIPT
wait-scene LandingScreen
wait-for $card 6
wait 0.6
tap $card/WelcomeGotit_Button
wait-for $pages/GameModeGroup 1
tap $pages/SlideButton_Right
wait-for $pages/LocationGroup 1
tap $pages/NextButton_Button
wait 0.5
# the bonus card: claim
tap $card/WelcomeGotit_Button
wait 1.5
tap $ok
wait 0.5
tap $ok
wait-scene Green_Highway 20
wait 1
tap Challenge_OK_Button
wait 5
# the first race's control-layout panel; full throttle until the race ends, then home
tap controlLayout_CloseBtn
key up down
wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150
key up up
wait 8
tap GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button
wait-scene LandingScreen 20
wait 2.5
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap $tips
wait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1
tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tips_PRC_Button
wait 0.5
tap $tips
wait 0.5
tap Canvas/NextBUttonPanelBG/NextButton
wait-for $challengeTip 2
wait 0.5
tap $challengeTip/OnboardingInstructionForChallengeMode_GotitButton
wait 0.5
tap Canvas/BackBUttonPanelBG/BackButton
wait 1.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap endless_Button
wait 1
tap Canvas/BackBUttonPanelBG/BackButton
wait 1.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap Canvas/NextBUttonPanelBG/NextButton
wait-for FX_Canvas/LocationPanel/city_Button 2
tap Canvas/NextBUttonPanelBG/NextButton
wait-scene Green_Highway 15
wait 1
quit
SCRIPT
run || { echo "the first launch ended with $?: $(tail -3 "$dir/err")"; exit 1; }
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs").fetchall())
expected = {"OBIMC": "1", "NOGL": "1", "OnboardingNewUpdateInformation": "1", "OBS": "1",
            "OnboardingForChallengeMode": "1", "ULSGM": "1"}
wrong = {key: (rows.get(key), value) for key, value in expected.items() if str(rows.get(key)) != value}
if wrong:
    sys.exit(f"after the first launch, stored (found, expected): {wrong}")
# The install bonus once, and the first race's own cash.
if not 500000 < int(rows.get("userCoins") or 0) < 1000000:
    sys.exit(f"after the first launch, cash {rows.get('userCoins')}")
PY
[ $? -eq 0 ] || exit 1
# The second launch: no tip holds the back key, so it opens the quit prompt; Yes quits.
cat >"$dir/script" <<'SCRIPT'
wait-scene LandingScreen
wait 4.5
press escape
wait 0.5
tap Canvas/ExitPopUp/ExitYes_Button
wait 3
wait-for the_game_should_have_quit 1
SCRIPT
run || { echo "the second launch ended with $?: $(tail -3 "$dir/err")"; exit 1; }
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("select key, value from prefs").fetchall())
if str(rows.get("NOGL")) != "2" or not 500000 < int(rows.get("userCoins") or 0) < 1000000:
    sys.exit(f"after the second launch: launches {rows.get('NOGL')}, cash {rows.get('userCoins')}")
PY
