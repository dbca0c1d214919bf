#!/usr/bin/env bash
# kill_after_commit.sh GAME KILLABLE_GAME FLOW: one event of the game, played by a script on
# the player's path, killed right after every commit the event makes (and after the commit just
# before it), as a power cut would; the real game is then started again on each store left
# behind, and the store must hold the event's credit exactly once or not at all, with flags
# that agree with the cash. KILLABLE_GAME is the test build of the game whose store ends the
# process after its Nth commit (OVERLANE_KILL_AFTER_COMMIT) and lists the keys of each commit
# (OVERLANE_COMMIT_LOG). A first run without a kill finds the event's commits and checks the
# credit of a whole run. The kills run a few at a time.
set -uo pipefail
. "$(dirname "$0")/store.sh"
game="$1"
killable="$2"
flow="$3"
dir="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
parallel=4
# The daily bonus reads the local clock: the runs keep it near midday, far from a change of day.
export TZ="NOON$(( $(date -u +%-H) - 12 ))"
# The launch's remote configuration fails at once on a closed local port, so that its answer
# lands in the same place among the commits of every run.
export OVERLANE_GAME_SERVER=http://127.0.0.1:1/

# ---- the flows: prepare BASE_DIR; SCRIPT; the keys that mark the event's commits; CHECK ----
# CHECK is Python given `rows` (the store after the relaunch), `base` (the store before the
# event) and `whole` (the store after the event ran whole); it exits with a message on a fault.

daily_prepare() {
  seed_store "$1/prefs.sqlite" OBIMC=1 OBS=1 NOGL=3 OnboardingForDailyRewards=1 userCoins=5000
}
daily_script='wait-scene LandingScreen
wait 1.5
tap Canvas/DailyBonus_Button
wait 0.8
tap FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel/GroupMainObject/ClaimNow_Button
wait 1
quit'
daily_marks="DRC DRLVD DRPCC"
daily_check='
paid = int(rows.get("userCoins") or 0) == 6000
recorded = str(rows.get("DRC")) == "1"
if paid != recorded or (recorded and (str(rows.get("DRPCC")) != "1000" or rows.get("DRLVD") != whole.get("DRLVD"))):
    fail("the cash and the claimed state disagree")
if not paid and int(rows.get("userCoins") or 0) != 5000:
    fail("the cash is neither the old nor the paid total")
'

install_prepare() { :; }
install_script='wait-scene LandingScreen
wait-for Onboarding_Canvas/Instruction/WomenInstruction 6
wait 0.6
tap Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button
wait-for Onboarding_Canvas/AllGameModeIntro/GameModeGroup 1
tap Onboarding_Canvas/AllGameModeIntro/SlideButton_Right
wait-for Onboarding_Canvas/AllGameModeIntro/LocationGroup 1
tap Onboarding_Canvas/AllGameModeIntro/NextButton_Button
wait 0.5
tap Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button
wait 1.5
quit'
install_marks="OBIMC"
install_check='
cash = int(rows.get("userCoins") or 0)
claimed = str(rows.get("OBIMC")) == "1"
if cash not in (0, 500000):
    fail("the bonus is paid neither once nor not at all")
if (cash == 500000) != claimed or claimed != (int(rows.get("NOGL") or 0) >= 1):
    fail("the cash, the claimed flag and the launch count disagree")
'

career_prepare() {
  seed_store "$1/prefs.sqlite" OBS=1 OBIHSS=1 OBIOTC=1 OBIHOS=1 ULSCMA=1 ULSGM=5 OnboardingForChallengeMode=1
}
career_script='wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait-for CareerRace_Button 5
wait 1.5
tap CareerRace_Button
wait-scene City_Highway 20
wait-for NextLevel_Button 150
quit'
career_marks="CareerRaceModeNumberOfLevelCompleted"
career_check='
won = "|".join(["0", "1"] + ["2"] * 48)
progress = rows.get("CareerRaceModeNumberOfLevelCompleted")
cash = int(rows.get("userCoins") or 0)
if progress not in (None, won):
    fail("the career list is half written")
if (progress == won) != (cash == 2000) or cash not in (0, 2000):
    fail("the level state and its 2,000 disagree")
'

# A resumed endless run: its record is cleared when the race ends, and the race is credited.
endless_prepare() {
  seed_store "$1/prefs.sqlite" OBS=1 OBIHSS=1 OBIOTC=1 OBIHOS=1 ULSCMA=1 ULSGM=1 OnboardingForChallengeMode=1 \
    UHPDG=1 userCoins=1000
  python3 - "$1/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
record = ('{"userScore":300,"userTravelledDistance":0.5,"totalHighSpeedDuration":2,"oppositeDirection":0,'
          '"totalOvertakes":3,"oneWay":0,"location":0,"gameMode":1,"currentSurvivalTime":20.0}')
db.execute("insert or replace into prefs (key, type, value) values ('PUFP', 'string', ?)", (record,))
db.commit()
PY
}
endless_script='wait-scene LandingScreen
wait-for PreviousProgressYes_Button 4
tap PreviousProgressYes_Button
wait-scene Green_Highway 20
wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150
quit'
endless_marks="PUFP userCoins"
endless_check='
cash = int(rows.get("userCoins") or 0)
waiting = str(rows.get("UHPDG")) == "1"
credited = cash == int(whole["userCoins"])
if cash not in (1000, int(whole["userCoins"])):
    fail("the race cash is neither credited once nor not at all")
if waiting and (credited or not rows.get("PUFP")):
    fail("the run still waits to be resumed after its credit, or without its record")
if credited != (rows.get("UOAS") == whole.get("UOAS")):
    fail("the cash and the race score disagree")
'

# The garage's purchases in turn: car 1 (12,000), its speed level 2 (1,000), paint 1 (1,000),
# rim 1 (1,000) and City (19,000), from 40,000.
garage_prepare() {
  seed_store "$1/prefs.sqlite" userCoins=40000 OnboardingForChallengeMode=1 OBS=1 ULSGM=1
}
garage_script='wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/Garage/RightArrow_Button
wait 2
tap Canvas/Garage/CarBuyPanel/carBuyButton
wait 2.5
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/upgrade_Button
wait 1
tap upgrade_speed_Btn
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/upgrade_Button
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button
wait 1
tap Canvas/Garage/RightArrow_Button
wait 1
tap paintBuyButton
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/wheel_Button
wait 1
tap Canvas/Garage/RightArrow_Button
wait 1
tap wheelBuyButton
wait 1
tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/wheel_Button
wait 1
tap Canvas/NextBUttonPanelBG/NextButton
wait 1
tap Canvas/NextBUttonPanelBG/NextButton
wait 1
tap FX_Canvas/LocationPanel/city_Button
wait 1
tap cityBuy_Button
wait 1
quit'
garage_marks="C1L C1SUL C1C C1W LocationLockStatus1"
garage_check='
bought = [("car 1", rows.get("C1L") == "0", 12000), ("speed level 2", rows.get("C1SUL") == "2", 1000),
          ("paint 1", rows.get("C1C") == "0|1", 1000), ("rim 1", rows.get("C1W") == "0|1", 1000),
          ("City", rows.get("LocationLockStatus1") == "0", 19000)]
owned = [done for _, done, _ in bought]
if owned != sorted(owned, reverse=True):
    fail("a purchase is stored without the one before it")
if int(rows.get("userCoins") or 0) != 40000 - sum(price for _, done, price in bought if done):
    fail("the cash left is not 40,000 less what is owned")
'

# The cash of an achievement unlocked earlier (id 2: 3 x 1,000), claimed on the landing screen.
achievement_prepare() {
  seed_store "$1/prefs.sqlite" OBIMC=1 OBS=1 NOGL=3 OnboardingForDailyRewards=1
  python3 - "$1/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
unlocked = "|".join("1" if i == 2 else "0" for i in range(33))
for key, value in (("ALS", unlocked), ("ACFC", "2")):
    db.execute("insert or replace into prefs (key, type, value) values (?, 'string', ?)", (key, value))
db.commit()
PY
}
achievement_script='wait-scene LandingScreen
wait 1.5
tap Achievements_Button
wait 1
tap ClaimAchievements_Button
wait 1
quit'
achievement_marks="UCCFA"
achievement_check='
cash = int(rows.get("userCoins") or 0)
paid_mark = (rows.get("UCCFA") or "").split("|")[2:3] == ["1"]
waiting = rows.get("ACFC") == "2"
if cash not in (0, 3000) or (cash == 3000) != paid_mark or paid_mark == waiting:
    fail("the cash, the paid mark and the waiting list disagree")
'

# An endless race at Green left for another window, come back to, left again and ended there:
# the interrupted-run record and its flag are written and cleared together.
focus_prepare() {
  seed_store "$1/prefs.sqlite" OBS=1 OBIHSS=1 OBIOTC=1 OBIHOS=1 ULSCMA=1 ULSGM=1 OnboardingForChallengeMode=1 \
    userCoins=1000
}
focus_script='wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap endless_Button
wait 1.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
tap Canvas/NextBUttonPanelBG/NextButton
wait-scene Green_Highway 15
wait 3
focus lost
wait 1
focus regained
wait 1
focus lost
wait 1
quit'
focus_marks="PUFP UHPDG"
focus_check='
import json
waiting = str(rows.get("UHPDG")) == "1"
try:
    record = json.loads(rows.get("PUFP") or "null")
except ValueError:
    fail("the record is not JSON")
if waiting != (isinstance(record, dict) and record.get("gameMode") == 1 and record.get("location") == 0):
    fail("the waiting flag and the record disagree")
if int(rows.get("userCoins") or 0) != 1000:
    fail("the unfinished race is credited")
'

# The three redeems waiting on the player's own code claimed (3 x 100,000), then a friend's code
# redeemed (100,000), against the local second base; each run has a fresh one, which takes the
# friend's code once.
referral_serves=1
referral_prepare() {
  seed_store "$1/prefs.sqlite" OBIMC=1 OBS=1 NOGL=3 OnboardingForDailyRewards=1 userCoins=5000
}
referral_script='wait-scene LandingScreen
wait 1.5
tap ReferAndEarn_Button
wait-for ClaimNewlyRedeemedCash_Button 20
wait 0.6
tap ClaimNewlyRedeemedCash_Button
wait-gone ReferAndEarnLoadingPanel 20
wait 0.6
tap RedeemCode_Tab
wait 0.6
tap RedeemCodeInputField
type friend7
wait 0.5
tap RedeemCodeSubmit_Button
wait-for RedeemGotIt_Button 20
tap RedeemGotIt_Button
wait 1
quit'
referral_marks="userCoins"
referral_check='
cash = int(rows.get("userCoins") or 0)
if cash not in (5000, 305000, 405000):
    fail("the bonuses are paid neither once nor not at all")
if (cash == 405000) != (str(rows.get("URCA")) == "1"):
    fail("the friend'"'"'s bonus and the redeemed mark disagree")
if (cash > 5000) != (str(rows.get("HUSP")) == "1"):
    fail("the cash and its mark of progress to sync disagree")
'

# A returning guest with an account id races the global room of two against a scripted rival of
# the stand-in game server to its result: the bet of 2,000 is paid as the race loads, the lifetime
# totals are stored at the finish, and the win pays the room's 4,000. Each run has a stand-in of
# its own; the rival finishes first in real time but with the slower time, so the game wins.
room_stand_in=1
room_prepare() {
  seed_store "$1/prefs.sqlite" OBS=1 OnboardingForChallengeMode=1 ULSGM=6 GU=1 QVID=5101 userCoins=10000 \
    GlobalRulesShowed=1 PrivateRulesShowed=1
}
room_script='wait-scene LandingScreen
wait 2
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait 2.5
tap Canvas/NextBUttonPanelBG/NextButton
wait 1
wait-gone Multiplayer_NetworkClient/Toast_Canvas/Blocker 5000
wait 3
tap Canvas/NextBUttonPanelBG/NextButton
wait 1.5
wait-gone Multiplayer_NetworkClient/Toast_Canvas/Blocker 5000
wait 1
tap FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button
wait-for RoadManager 5000
key Up down
wait-for CareerRace_GameOver/CareerRace_GameOver_Panel/Garage_Button 50000
wait 3
quit'
room_marks="userCoins TDT"
room_check='
if whole.get("userCoins") != "12000":
    fail("the whole race did not pay the bet and then the winnings of its win")
cash = int(rows.get("userCoins") or 0)
if cash not in (10000, 8000, 12000):
    fail("the cash is neither before the bet, after it, nor after the winnings paid once")
if cash != 10000 and str(rows.get("HUSP")) != "1":
    fail("the cash changed without its mark of progress to sync")
totals = [rows.get(k) != base.get(k) for k in ("TNOT", "TDT", "HDTISR", "MST", "MCSR")]
if any(totals) != all(totals):
    fail("the race totals are half stored")
races = int(rows.get("TNOR") or 0) - int(base.get("TNOR") or 0)
if races not in (0, 1) or (all(totals) and races != 1) or (cash == 12000 and not all(totals)):
    fail("the winnings, the race totals and the races counted disagree")
'

# ---- the runs ----

serves_var="${flow}_serves"
stand_in_var="${flow}_stand_in"
stand_in_dir="$(cd "$(dirname "$0")/../../tools/socket_server" && pwd)"
# start_room_server DIR: a stand-in of DIR's run on a free port (sets port), in a global room of
# two with the flood limits lifted (the game runs faster than real time), and its rival waiting
# there (sets peer and control, the stand-in's input; its end stops the stand-in).
start_room_server() {
  local at="$1"
  mkfifo "$at/control"
  node "$stand_in_dir/server.js" --seed 3 <"$at/control" >"$at/stand_in.out" 2>"$at/stand_in.err" &
  stand_in=$!
  exec {control}>"$at/control"
  for ((i = 0; i < 100; ++i)); do
    port="$(head -1 "$at/stand_in.out" 2>/dev/null | python3 -c 'import json,sys; print(json.load(sys.stdin)["port"])' 2>/dev/null)"
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { exec {control}>&-; echo "$flow: the stand-in did not start: $(cat "$at/stand_in.err")"; return 1; }
  printf '%s\n' '{"cmd":"handshake","roomSize":2}' '{"cmd":"roomConfig","limits":false}' >&"$control"
  node "$stand_in_dir/peer.js" --port "$port" --auto --room global --size 2 --name RIVAL --countdown 1 --load 0.2 \
    --race 2 --time 999 </dev/null >"$at/peer.out" 2>"$at/peer.err" &
  peer=$!
}
stop_room_server() {
  kill "$peer" 2>/dev/null
  wait "$peer" 2>/dev/null
  exec {control}>&-
  rm -f "$at/control"
  wait "$stand_in" 2>/dev/null
}
run() {  # run BINARY DIR SCRIPT [ENV...]: exit code of a headless scripted run on DIR's store
  local binary="$1" at="$2" script="$3" server="" port="" code peer="" control="" stand_in=""
  shift 3
  printf '%s\n' "$script" >"$at/script"
  # The flow's own run talks to a second base of its own, on a free port it prints first.
  if [ -n "${!serves_var:-}" ] && [ "$script" != "$relaunch" ]; then
    python3 "$(dirname "$0")/../../tools/test_http_server.py" >"$at/port" 2>"$at/server.err" &
    server=$!
    for ((i = 0; i < 100; ++i)); do
      port="$(head -1 "$at/port" 2>/dev/null)"
      [ -n "$port" ] && break
      sleep 0.1
    done
    [ -n "$port" ] || { kill "$server"; echo "$flow: the second base did not start: $(cat "$at/server.err")"; return 1; }
    set -- "$@" OVERLANE_API_URL="http://127.0.0.1:$port/apps/api/" OVERLANE_PROBE_URL="http://127.0.0.1:$port/status/405"
  fi
  # The flow's own run races through a stand-in game server of its own against its scripted rival.
  if [ -n "${!stand_in_var:-}" ] && [ "$script" != "$relaunch" ]; then
    start_room_server "$at" || return 1
    set -- "$@" OVERLANE_GAME_SERVER="http://127.0.0.1:$port/"
  fi
  # Braced so that the shell's own note of a killed command goes nowhere.
  { env "$@" timeout 300 "$binary" --headless --fixed-dt 0.02 --seed 9 --data-dir "$at" --script "$at/script" \
    >"$at/out" 2>"$at/err"; } 2>/dev/null
  code=$?
  if [ -n "$server" ]; then kill "$server"; wait "$server" 2>/dev/null; fi
  [ -n "$peer" ] && stop_room_server
  return "$code"
}

check() {  # check DIR WHAT: the flow's invariant on DIR's store
  python3 - "$dir/whole/prefs.sqlite" "$dir/base/prefs.sqlite" "$1/prefs.sqlite" "$flow, $2" "$dir/check.py" <<'PY'
import sqlite3, sys
def load(path):
    return {k: (str(v) if v is not None else None) for k, v in sqlite3.connect(path).execute("select key, value from prefs")}
whole, base, rows = load(sys.argv[1]), load(sys.argv[2]), load(sys.argv[3])
def fail(message):
    changed = ", ".join(f"{k}={rows.get(k)}" for k in sorted(set(rows) | set(whole)) if rows.get(k) != base.get(k))
    sys.exit(f"{sys.argv[4]}: {message}; changed: {changed}")
exec(open(sys.argv[5]).read())
PY
}

check_var="${flow}_check"
printf '%s\n' "${!check_var}" >"$dir/check.py"
script_var="${flow}_script"
marks_var="${flow}_marks"
script="${!script_var}"
relaunch='wait-scene LandingScreen
wait 1.5
quit'

mkdir -p "$dir/base"
timeout 60 "$game" --headless --fixed-dt 0.02 --seconds 0.5 --data-dir "$dir/base" >/dev/null 2>"$dir/base/err" ||
  { echo "the first run ended with $?: $(cat "$dir/base/err")"; exit 1; }
"${flow}_prepare" "$dir/base"

cp -r "$dir/base" "$dir/whole"
run "$killable" "$dir/whole" "$script" OVERLANE_COMMIT_LOG="$dir/whole/commits" ||
  { echo "$flow: the whole run ended with $?: $(tail -3 "$dir/whole/err")"; exit 1; }
# The whole run's own credit: the check with the store of the whole run against itself.
check "$dir/whole" "the whole run" || exit 1
first=0
last=0
while read -r number keys; do
  for key in ${!marks_var}; do
    if [[ " $keys " == *" $key "* ]]; then
      [ "$first" -eq 0 ] && first=$number
      last=$number
    fi
  done
done <"$dir/whole/commits"
[ "$first" -gt 0 ] || { echo "$flow: no commit wrote ${!marks_var}"; cat "$dir/whole/commits"; exit 1; }
kills=()
for ((k = first > 1 ? first - 1 : first; k <= last; ++k)); do kills+=("$k"); done
echo "$flow: commits $first to $last of $(wc -l <"$dir/whole/commits") are the event's; kills after ${kills[*]}"

kill_one() {  # kill_one N: the run killed after commit N, then the relaunch and the check
  local n="$1" at="$dir/kill-$1"
  cp -r "$dir/base" "$at"
  rm -f "$at/commits" "$at/err"
  run "$killable" "$at" "$script" OVERLANE_KILL_AFTER_COMMIT="$n" OVERLANE_COMMIT_LOG="$at/commits"
  local code=$?
  [ "$code" -eq 137 ] || { echo "$flow: the run to be killed after commit $n ended with $code: $(tail -3 "$at/err")"; return 1; }
  # The same commit in both runs, or the kill landed elsewhere than planned.
  [ "$(sed -n "${n}p" "$at/commits")" = "$(sed -n "${n}p" "$dir/whole/commits")" ] ||
    { echo "$flow: commit $n differs from the whole run's: $(sed -n "${n}p" "$at/commits")"; return 1; }
  run "$game" "$at" "$relaunch" || { echo "$flow: the relaunch after kill $n ended with $?: $(tail -3 "$at/err")"; return 1; }
  check "$at" "killed after commit $n ($(sed -n "${n}p" "$dir/whole/commits"))"
}

failed=0
for ((i = 0; i < ${#kills[@]}; i += parallel)); do
  pids=()
  for n in "${kills[@]:i:parallel}"; do
    kill_one "$n" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
done
exit "$failed"
