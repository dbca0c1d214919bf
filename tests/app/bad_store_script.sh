#!/usr/bin/env bash
# Stores edited by hand: every stored value that indexes a table at -1, at its table's size, at
# INT_MIN and at INT_MAX (one store per value, every index key in it at once), then rows of the
# wrong kind for their keys, then cash and counters at INT_MAX, which the race's sums hold there. Each store plays the whole path through the real executable: the
# landing screen, the garage (which reads the upgrade levels into its price table), an endless
# race at Green, its result and Home. An index out of range is the key's absent value, so the
# path runs as from a fresh store; a mistyped row is skipped with one line naming its key.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {
  timeout 300 "$binary" --headless --fixed-dt 0.02 --seed 5 --data-dir "$dir" "$@" >"$dir/out" 2>"$dir/err"
}
cp "$(dirname "$0")/endless_path.script" "$dir/script"
failed=0
# value: -1, size, min or max; then the rows of the wrong kind.
for value in -1 size min max kinds top; do
  rm -f "$dir"/prefs.sqlite*
  run --seconds 0.5 || { echo "$value: the first run ended with $?: $(cat "$dir/err")"; exit 1; }
  python3 - "$dir/prefs.sqlite" "$value" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
value = sys.argv[2]
# Each index key with the size of the table it indexes (the first value past its range).
sizes = {"LogoIndex": 5, "ULSC": 15, "ULSL": 5, "ULSGM": 7, "LCCIC": 100, "LUCID": 100, "CameraType": 4,
         "ULSCMA": 1}
for car in range(15):
    sizes.update({f"C{car}LSP": 12, f"C{car}LSW": 15, f"C{car}LSL": 12, f"C{car}SUL": 6, f"C{car}HUL": 6,
                  f"C{car}BUL": 6})
for mode in range(1, 5):
    sizes[f"LSWOT{mode}"] = 2
rows = []
if value == "kinds":
    # A float where the game keeps an int, a text where it keeps an int, an int where it keeps a text.
    rows = [("UMS", "float", 10000.0), ("userCoins", "float", 50000.0), ("TNOR", "string", "7"),
            ("LANG", "int", 3), ("ULSCMA", "int", 1)]
elif value == "top":
    rows = [(key, "int", 2**31 - 1) for key in ("userCoins", "TNOR", "PGMC", "NOVIG", "UOAS", "TNOT", "UTS")]
    # A player of that many races has seen the in-race tips, which would otherwise hold the race.
    rows += [("ULSCMA", "int", 1), ("OBIHSS", "int", 1), ("OBIOTC", "int", 1), ("OBIHOS", "int", 1)]
else:
    pick = {"-1": lambda size: -1, "size": lambda size: size, "min": lambda size: -2**31,
            "max": lambda size: 2**31 - 1}[value]
    rows = [(key, "int", pick(size)) for key, size in sizes.items() if key != "ULSCMA"] + [("ULSCMA", "int", 1)]
db.executemany("insert or replace into prefs (key, type, value) values (?, ?, ?)", rows)
db.commit()
PY
  # The top store is a returning player's, far past the first garage visit: the garage offers the
  # rating pop-up instead of its first-run tips, so its path closes the pop-up where a new player
  # skips the tips (the challenge-mode tip, never seen, still shows).
  script="$dir/script"
  if [ "$value" = top ]; then
    script="$dir/returning_script"
    sed 's|^tap GarageOnboarding_Canvas/Skip_Button$|tap Popup_Canvas/RateUs_PopUp/Close_Button|' "$dir/script" >"$script"
  fi
  if ! run --script "$script"; then
    echo "$value: the path script ended with $?: $(tail -3 "$dir/err")"
    failed=1
    continue
  fi
  if [ "$value" = kinds ]; then
    expected=$'overlane: prefs: skipped the stored key LANG (an int where the game keeps a text)\n'
    expected+=$'overlane: prefs: skipped the stored key TNOR (a text where the game keeps an int)\n'
    expected+=$'overlane: prefs: skipped the stored key UMS (a float where the game keeps an int)\n'
    expected+='overlane: prefs: skipped the stored key userCoins (a float where the game keeps an int)'
    said="$(grep 'skipped the stored key' "$dir/err" | sort)"
    [ "$said" = "$(sort <<<"$expected")" ] || { echo "kinds: said (sorted): $said"; failed=1; }
  fi
  [ -z "$(grep -v -e 'skipped the stored key' -e 'running headless' "$dir/err")" ] || { echo "$value: stderr: $(head -5 "$dir/err")"; failed=1; }
  python3 - "$dir/prefs.sqlite" "$value" <<'PY' || failed=1
import sqlite3, sys
rows = {k: (t, v) for k, t, v in sqlite3.connect(sys.argv[1]).execute("select key, type, value from prefs")}
value = sys.argv[2]
problems = []
# The race (at Green, as the script waited for) was counted and credited.
top = 2**31 - 1
if value == "top":
    wrong = {k: rows.get(k) for k in ("userCoins", "TNOR", "PGMC", "NOVIG", "TNOT") if rows.get(k) != ("int", top)}
    wrong.update({k: rows.get(k) for k in ("UOAS", "UTS") if not 0 <= rows.get(k, ("int", -1))[1] <= top})
    if wrong:
        problems.append(f"not held at the top: {wrong}")
else:
    if rows.get("TNOR") != ("int", 1):
        problems.append(f"TNOR {rows.get('TNOR')}")
    cash = rows.get("userCoins")
    if not cash or cash[0] != "int" or not 0 < cash[1] < 50000:
        problems.append(f"cash {cash}")
# The XP bar starts from UMS's absent 10,000, which one short race does not reach.
if value == "kinds" and rows.get("UCXPL", ("int", 1))[1] != 1:
    problems.append(f"level {rows.get('UCXPL')} after a mistyped UMS")
if problems:
    sys.exit(f"{value}: " + ", ".join(problems))
PY
done
exit $failed
