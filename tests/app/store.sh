# The store set-up the path scripts share; sourced, not run.
# seed_store STORE KEY=VALUE...: writes each value as an int into the store a first run made.
seed_store() {
  local store="$1"
  shift
  python3 - "$store" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    db.execute("insert or replace into prefs (key, type, value) values (?, 'int', ?)", (key, int(value)))
db.commit()
PY
}
