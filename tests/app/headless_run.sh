#!/usr/bin/env bash
# The executable runs two seconds headless on a fresh data folder and leaves the stored
# build number behind.
set -euo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$binary" --headless --seconds 2 --data-dir "$dir"
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select value from prefs where key = 'BC'").fetchall()
sys.exit(0 if rows == [("161",)] else f"stored build number: {rows}")
PY
