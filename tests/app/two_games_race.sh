#!/usr/bin/env bash
# Two real games race each other through the stand-in game server: both go from the landing
# screen through the garage into the lobby's global room of two, race the 3 km sprint and are
# ranked by the one result the server sends both; each pays the 2000 bet and the winner is
# credited the room's 4000, both stored. The games run in real time, as the stand-in does.
set -uo pipefail
. "$(dirname "$0")/store.sh"
binary="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
coproc SRV { exec node "$root/tools/socket_server/server.js" --seed 3 2>/dev/null; }
trap 'kill "$SRV_PID" 2>/dev/null; rm -rf "$dir"' EXIT
read -r -t 20 first <&"${SRV[0]}" || { echo "the stand-in server did not start"; exit 1; }
port="$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["port"])' "$first")"
base="http://127.0.0.1:$port/"
command() {
  echo "$1" >&"${SRV[1]}"
  read -r -t 10 reply <&"${SRV[0]}" && echo "$reply"
}
command '{"cmd":"handshake","roomSize":2}' >/dev/null

run() {  # $1: the player's folder; the rest: options
  OVERLANE_GAME_SERVER="$base" timeout 280 "$binary" --headless --seed 5 --data-dir "$dir/$1" "${@:2}" \
    >"$dir/$1.out" 2>"$dir/$1.err"
}
# A returning guest with an account id, 10000 cash, who last chose multiplayer.
seed() {
  mkdir -p "$dir/$1"
  run "$1" --seconds 0.5 || { echo "the first run of $1 ended with $?: $(cat "$dir/$1.err")"; exit 1; }
  seed_store "$dir/$1/prefs.sqlite" OBS=1 OnboardingForChallengeMode=1 ULSGM=6 GU=1 QVID="$2" userCoins=10000 \
    GlobalRulesShowed=1
}
cat >"$dir/script" <<'SCRIPT'
wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 4
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button
wait 200
quit
SCRIPT

seed ann 5101
seed bob 5102
run ann --script "$dir/script" &
a=$!
sleep 1
run bob --script "$dir/script" &
b=$!
wait "$a" || { echo "ann: the script ended with $?: $(tail -3 "$dir/ann.err")"; exit 1; }
wait "$b" || { echo "bob: the script ended with $?: $(tail -3 "$dir/bob.err")"; exit 1; }

# The log answer is long: read up to it, whatever line comes before.
echo '{"cmd":"log"}' >&"${SRV[1]}"
while read -r -t 60 line <&"${SRV[0]}"; do
  case "$line" in *'"log":['*) echo "$line" >"$dir/log.json"; break ;; esac
done
python3 - "$dir/log.json" "$dir/ann/prefs.sqlite" "$dir/bob/prefs.sqlite" <<'PY' || exit 1
import json, sqlite3, sys
log = json.load(open(sys.argv[1]))["log"]
results = {}
for e in log:
    if e.get("dir") == "out" and "calculateTheResult" in e.get("text", ""):
        results.setdefault(e["client"], []).append(e["text"])
if len(results) != 2 or any(len(r) != 1 for r in results.values()):
    sys.exit(f"not one result for each of the two games: {results}")
texts = {r[0] for r in results.values()}
if len(texts) != 1:
    sys.exit(f"the two games were sent different rankings: {texts}")
cash = []
for store in sys.argv[2:]:
    row = sqlite3.connect(store).execute("select value from prefs where key = 'userCoins'").fetchone()
    cash.append(int(row[0]))
# Both paid the 2000 bet from 10000; the winner is credited the room's 4000 on top of what
# the race itself earns, which both drove alike.
low, high = sorted(cash)
if high - low != 4000 or low >= 10000:
    sys.exit(f"the bet and the winnings are not as the ranking says: {cash}")
PY
for name in ann bob; do
  noise="$(grep -v '^overlane: running headless' "$dir/$name.err")"
  [ -n "$noise" ] && { echo "$name: the game wrote to stderr: $noise"; exit 1; }
done
exit 0
