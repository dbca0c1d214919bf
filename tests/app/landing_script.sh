#!/usr/bin/env bash
# The landing screen driven through the real executable from the store of a player past the
# first-run guide (whose welcome layer covers a new store's landing screen): the profile opens
# and closes from the header once the loading screen has gone, Next leads to the garage, and the header shows there too.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
timeout 60 "$binary" --headless --fixed-dt 0.02 --seed 5 --data-dir "$dir" --seconds 0.5 >/dev/null 2>"$dir/err" ||
  { echo "the first run ended with $?: $(cat "$dir/err")"; exit 1; }
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into prefs (key, type, value) values ('OBS', 'int', 1)")
db.commit()
PY
cat >"$dir/script" <<'SCRIPT'
wait-scene LandingScreen
wait 2
wait-for HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text 2
tap HeaderpanelCanvas/Header_Panel/PlayerProfile_Button
wait 0.5
tap PlayerProfile_CloseButton
wait 0.5
tap Canvas/NextButtonPannelBG/Next_Button
wait-scene Garage 10
wait-for HeaderpanelCanvas/Header_Panel/SettingsButton 2
quit
SCRIPT
code=0
timeout 60 "$binary" --headless --fixed-dt 0.02 --seed 5 --data-dir "$dir" \
  --script "$dir/script" >"$dir/out" 2>"$dir/err" || code=$?
if [ "$code" -ne 0 ]; then
  echo "the landing script ended with $code: $(cat "$dir/err")"
  exit 1
fi
expected=$(printf 'script: line %s ok\n' 1 2 3 4 5 6 7 8 9 10 11)
if [ "$(cat "$dir/out")" != "$expected" ]; then
  echo "echoed steps: $(cat "$dir/out")"
  exit 1
fi
