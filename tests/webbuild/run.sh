#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium against the reference server.
#   tests/webbuild/run.sh NATIVE_BUILD_DIR   (holding tools/soundcheck and tools/adserver)
# Screens of the play go to NATIVE_BUILD_DIR/webbuild-shots, the server's log beside them.
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(cd "$1" && pwd)
VAKO_WEB_JOBS=${VAKO_WEB_JOBS:-2} scripts/web-build.sh "$native"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$native/tools/adserver/adserver" --port "$port" --root build/web/site 2>"$native/webbuild-adserver.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q listening "$native/webbuild-adserver.log" && break
  sleep 0.1
done
# The play stops the server itself to try the game offline.
VAKO_SERVER_PID=$server node --experimental-websocket tests/webbuild/play.mjs "http://127.0.0.1:$port" "$native/webbuild-shots"
