# The stand-in game server as a child of a path test. Needs $root and $dir set.
# start_stand_in OPTIONS...: starts it, sets $port and $base, and on exit stops it and removes $dir.
start_stand_in() {
  coproc SRV { exec node "$root/tools/socket_server/server.js" "$@" 2>/dev/null; }
  trap 'kill "$SRV_PID" 2>/dev/null; rm -rf "$dir"' EXIT
  read -r -t 20 first <&"${SRV[0]}" || { echo "the stand-in server did not start"; exit 1; }
  port="$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["port"])' "$first")"
  base="http://127.0.0.1:$port/"
}
# A test-control command, and the stand-in's reply.
command() {
  echo "$1" >&"${SRV[1]}"
  read -r -t 10 reply <&"${SRV[0]}" && echo "$reply"
}
