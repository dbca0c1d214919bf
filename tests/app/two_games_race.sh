#!/usr/bin/env bash
# Two real games race each other through the stand-in game server: both go from the landing
# screen through the garage into the lobby's global room of two, race the 3 km sprint and are
# ranked by the one result the server sends both; each pays the 2000 bet and the winner is
# credited the room's 4000, both stored. The games run in real time, as the stand-in does.
# A new player drives with manual acceleration: without the throttle (the Up arrow) held, the
# car keeps to its floor speed of 30 km/h and the sprint lasts six minutes.
# With "private" as the second argument the first game hosts a private room of two, raises the
# bet to 4000 and picks CITY; the second joins late by typing the room code, and both race the
# city at the host's bet: each pays 4000 and the winner is credited 8000.
set -uo pipefail
. "$(dirname "$0")/store.sh"
. "$(dirname "$0")/stand_in.sh"
binary="$1"
room="${2:-global}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
start_stand_in --seed 3
command '{"cmd":"handshake","roomSize":2}' >/dev/null

run() {  # $1: the player's folder; the rest: options
  OVERLANE_GAME_SERVER="$base" timeout 330 "$binary" --headless --seed 5 --data-dir "$dir/$1" "${@:2}" \
    >"$dir/$1.out" 2>"$dir/$1.err"
}
# A returning guest with an account id, 10000 cash, who last chose multiplayer.
seed() {
  mkdir -p "$dir/$1"
  run "$1" --seconds 0.5 || { echo "the first run of $1 ended with $?: $(cat "$dir/$1.err")"; exit 1; }
  seed_store "$dir/$1/prefs.sqlite" OBS=1 OnboardingForChallengeMode=1 ULSGM=6 GU=1 QVID="$2" userCoins=10000 \
    GlobalRulesShowed=1 PrivateRulesShowed=1
}
# From the landing screen into the garage's lobby.
lobby='wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 4
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5'
# The throttle held from the race scene (the step $1 waits for) to the result, which waits for the
# other racer's finish.
race() {
  printf '%s\n' "$1" 'key Up down' 'wait-for CareerRace_GameOver/CareerRace_GameOver_Panel/Garage_Button 180' \
    'wait 3' 'quit'
}
popup=FX_Canvas/Multiplayer/HostJoin_Popup
private_room=FX_Canvas/Multiplayer/Private_Room

# The stand-in's answer to a test-control command, whatever lines come before it.
reply() {  # $1: the command, $2: a key its answer has
  echo "$1" >&"${SRV[1]}"
  while read -r -t 60 line <&"${SRV[0]}"; do
    case "$line" in *"\"$2\":"*) echo "$line"; return 0 ;; esac
  done
  return 1
}

seed ann 5101
seed bob 5102
if [ "$room" = private ]; then
  bet=4000
  # The host: a room of two, the bet up once to 4000, the location on once to CITY; it marks
  # itself ready once the member's arrival is toasted (a host cannot be ready alone), the first
  # toast after its own have gone.
  { echo "$lobby"
    printf '%s\n' 'tap FX_Canvas/Multiplayer/Global_Private_Selection_Group/PrivateRace_Button' \
      "wait-for $popup/JoinHost_Block/Global_Host_Button 15" 'wait 3' "tap $popup/JoinHost_Block/Global_Host_Button" \
      "wait-for $popup/NumberOfPlayers_Block/Private_NumberofPlayers_Host_Button 15" 'wait 1' \
      "tap $popup/NumberOfPlayers_Block/Private_NumberofPlayers_Host_Button" "wait-for $private_room/ReadyButton 15" \
      'wait 3' "tap $private_room/BetBox/BetIncrement_Button" 'wait 1.5' "tap $private_room/LocationBox/Location_Next_Button" \
      'wait 3' 'wait-for ToastTesting(Clone) 120' 'wait 2' "tap $private_room/ReadyButton"
    race 'wait-scene City_Highway 120'; } >"$dir/host"
  run ann --script "$dir/host" &
  a=$!
  # The member comes once the room stands at the host's bet and location, and types its code.
  code=""
  for _ in $(seq 1 120); do
    reply '{"cmd":"rooms"}' rooms >"$dir/rooms.json" || break
    code="$(python3 -c '
import json, sys
rooms = json.load(open(sys.argv[1]))["rooms"]
print(next((r["code"] for r in rooms if r["kind"] == "private" and r["bet"] == 4000 and r["location"] == 1), ""))' "$dir/rooms.json")"
    [ -n "$code" ] && break
    sleep 0.5
  done
  [ -n "$code" ] || { echo "ann's room never stood at 4000 and CITY: $(tail -3 "$dir/ann.out")"; exit 1; }
  { echo "$lobby"
    printf '%s\n' 'tap FX_Canvas/Multiplayer/Global_Private_Selection_Group/PrivateRace_Button' \
      "wait-for $popup/JoinHost_Block/PrivateRace_Join_Button 15" 'wait 3' "tap $popup/JoinHost_Block/PrivateRace_Join_Button" \
      "wait-for $popup/EnterCode_Block/Private_Code_Join_Button 15" 'wait 1' "tap $popup/EnterCode_Block/RoomCode_InputField" \
      "type $code" "tap $popup/EnterCode_Block/Private_Code_Join_Button" "wait-for $private_room/ReadyButton 20" 'wait 3' \
      "tap $private_room/ReadyButton"
    race 'wait-scene City_Highway 120'; } >"$dir/member"
  run bob --script "$dir/member" &
  b=$!
else
  bet=2000
  # the lobby's countdown loads the race scene
  { echo "$lobby"; echo 'tap FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button'; race 'wait-for RoadManager 90'; } >"$dir/script"
  run ann --script "$dir/script" &
  a=$!
  sleep 1
  run bob --script "$dir/script" &
  b=$!
fi
wait "$a" || { echo "ann: the script ended with $?: $(tail -3 "$dir/ann.err")"; exit 1; }
wait "$b" || { echo "bob: the script ended with $?: $(tail -3 "$dir/bob.err")"; exit 1; }

# The log answer is long: read up to it, whatever line comes before.
echo '{"cmd":"log"}' >&"${SRV[1]}"
while read -r -t 60 line <&"${SRV[0]}"; do
  case "$line" in *'"log":['*) echo "$line" >"$dir/log.json"; break ;; esac
done
python3 - "$dir/log.json" "$room" "$bet" "$dir/ann/prefs.sqlite" 5101 "$dir/bob/prefs.sqlite" 5102 <<'PY' || exit 1
import json, sqlite3, sys
log = json.load(open(sys.argv[1]))["log"]
room, bet = sys.argv[2], int(sys.argv[3])

def events(direction):  # (client, seconds, name, payload) of the socket events one way
    for e in log:
        text = e.get("text", "")
        if e.get("dir") == direction and text.startswith("42["):
            data = json.loads(text[2:])
            yield e["client"], e["t"] / 1000, data[0], data[1] if len(data) > 1 else None

account = {c: p["qv_id"] for c, _, n, p in events("in") if n == "socketauth"}
player = {c: p["i"] for c, _, n, p in events("out") if n == "register"}
started = {c: t for c, t, n, _ in events("out") if n == "CanStartTheRace"}
finished = {c: t for c, t, n, _ in events("in") if n == "RaceCompleted"}
times = {p["i"]: p["r"] for _, _, n, p in events("out") if n == "RaceCompleted"}
results = {}
for c, _, n, p in events("out"):
    if n == "calculateTheResult":
        results.setdefault(c, []).append(p)
if sorted(account.values()) != [5101, 5102] or len(set(player.values())) != 2:
    sys.exit(f"not two registered games: {account} {player}")
if sorted(started) != sorted(account) or sorted(finished) != sorted(account) or sorted(times) != sorted(player.values()):
    sys.exit(f"not both started and finished: {started} {finished} {times}")

# Each raced the sprint: its positions, some ten a second (fewer when frames are long),
# every one relayed to the other, from the start to 3 km on.
for c in account:
    race = [(t, p["p"]["z"]) for d, t, n, p in events("in") if d == c and n == "updatePosition" and started[c] <= t < finished[c]]
    relayed = [t for _, t, n, p in events("out") if n == "updatePosition" and p.get("d") == player[c] and started[c] <= t < finished[c] + 1]
    seconds = times[player[c]]
    if not 4 * seconds <= len(race) <= 11 * seconds:
        sys.exit(f"game {account[c]} sent {len(race)} positions in its {seconds:.1f} s race")
    if len(relayed) < len(race):
        sys.exit(f"game {account[c]}: not all its {len(race)} positions were relayed")
    if not 2950 <= race[-1][1] - race[0][1] <= 3050:
        sys.exit(f"game {account[c]} finished after {race[-1][1] - race[0][1]:.0f} m, not the 3 km sprint")

# One ranking, the same for both: the two finish times in ascending order.
if sorted(results) != sorted(account) or any(len(r) != 1 for r in results.values()):
    sys.exit(f"not one result for each of the two games: {results}")
ranking = next(iter(results.values()))[0]
if any(r[0] != ranking for r in results.values()) or ranking["result"] != sorted(times.values()):
    sys.exit(f"the rankings {results} are not the finish times {times}")

# The rooms they joined: the global one, or the host's private room and the member's late join
# by its code, to whom the stand-in told the host's bet.
joins = {c: p for c, _, n, p in events("in") if n == "joinGame"}
host = next(c for c in account if account[c] == 5101)
member = next(c for c in account if c != host)
if room == "private":
    if (joins[host]["r"], joins[host]["h"], joins[member]["r"], joins[member]["h"]) != ("private", 1, "private", 0):
        sys.exit(f"not a host and a member of a private room: {joins}")
    code = next(p["r"] for c, _, n, p in events("out") if c == host and n == "getroomid")
    if joins[member]["ri"] != code:
        sys.exit(f"the member joined {joins[member]['ri']}, not the host's room {code}")
    told = [p["b"] for c, _, n, p in events("out") if c == member and n == "OnPrivateBetAmountChanged"]
    if told != [bet]:
        sys.exit(f"the member was told the bets {told}, not the host's {bet}")
elif any(j["r"] != "global" for j in joins.values()):
    sys.exit(f"not both in the global room: {joins}")

# Each credited by its result: both paid the bet from 10000, the winner won 2 x the bet.
winner = next(c for c in account if times[player[c]] == ranking["result"][0])
for store, qv_id in zip(sys.argv[4::2], sys.argv[5::2]):
    cash = int(sqlite3.connect(store).execute("select value from prefs where key = 'userCoins'").fetchone()[0])
    won = account[winner] == int(qv_id)
    if cash != 10000 - bet + (2 * bet if won else 0):
        sys.exit(f"game {qv_id} ({'won' if won else 'lost'}) stored {cash} cash at the bet {bet}")
PY
for name in ann bob; do
  noise="$(grep -v '^overlane: running headless' "$dir/$name.err")"
  [ -n "$noise" ] && { echo "$name: the game wrote to stderr: $noise"; exit 1; }
done
exit 0
