#!/usr/bin/env bash
# The multiplayer card from the garage, through the real executable, against the stand-in game
# server this test starts (as scripts/server.sh does for local play). A player who last chose
# multiplayer opens the mode panel: the card checks the connectivity file and asks for the
# multiplayer configuration. Answered or refused by the stand-in, the card is selected; with no
# server running a toast tells the player. Either way no blocker stays: Back twice must still
# reach the landing screen.
set -uo pipefail
. "$(dirname "$0")/store.sh"
. "$(dirname "$0")/stand_in.sh"
binary="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
start_stand_in --serve

# Real time, not a fixed step: the stand-in answers in real time.
run() {
  OVERLANE_GAME_SERVER="$1" timeout 90 "$binary" --headless --seed 5 --data-dir "$dir/$2" "${@:3}" \
    >"$dir/$2.out" 2>"$dir/$2.err"
}

# A store of a player who last chose multiplayer, past the first-run tips.
seed() {
  mkdir -p "$dir/$1"
  run "$base" "$1" --seconds 0.5 || { echo "the first run of $1 ended with $?: $(cat "$dir/$1.err")"; exit 1; }
  seed_store "$dir/$1/prefs.sqlite" OBS=1 OnboardingForChallengeMode=1 ULSGM=6
}

script() {  # $1: the lines between opening the mode panel and going back
  cat >"$dir/script" <<SCRIPT
wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
$1
tap Canvas/BackBUttonPanelBG/BackButton
wait 1.5
tap Canvas/BackBUttonPanelBG/BackButton
wait-scene LandingScreen 10
quit
SCRIPT
}

toast='wait-for ToastTesting(Clone) 15'

# Answered: the card is selected.
seed answered
script "wait 4"
run "$base" answered --script "$dir/script" || { echo "answered: the script ended with $?: $(tail -3 "$dir/answered.err")"; exit 1; }
requests="$(command '{"cmd":"requests"}')"
python3 - "$requests" <<'PY' || exit 1
import json, sys
paths = [r["path"] for r in json.loads(sys.argv[1])["requests"]]
for path in ("/remote_config", "/connectivity.json", "/multiplayer_config"):
    if path not in paths:
        sys.exit(f"answered: the stand-in never saw {path}: {paths}")
PY

# Refused by the stand-in: the card all the same, and no blocker left.
command '{"cmd":"http","path":"/multiplayer_config","answers":[{"json":{"status":"E"}}]}' >/dev/null
seed refused
script "wait 4"
run "$base" refused --script "$dir/script" || { echo "refused: the script ended with $?: $(tail -3 "$dir/refused.err")"; exit 1; }

# No server at all.
seed offline
script "$toast"
run "http://127.0.0.1:1/" offline --script "$dir/script" || { echo "offline: the script ended with $?: $(tail -3 "$dir/offline.err")"; exit 1; }
for name in answered refused offline; do
  noise="$(grep -v '^overlane: running headless' "$dir/$name.err")"
  [ -n "$noise" ] && { echo "$name: the game wrote to stderr: $noise"; exit 1; }
done
exit 0
