#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, and the npm packages of the
# stand-in game server at their locked versions. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libboost-dev
  libsdl2-dev libgl-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri python3 openssl espeak-ng
  redis-server
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node runs the stand-in game server of the socket tests; any node and npm already here will do.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

server=tools/socket_server
if ! cmp -s "$server/package-lock.json" "$server/node_modules/.installed-lock.json"; then
  (cd "$server" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$server/package-lock.json" "$server/node_modules/.installed-lock.json"
fi
