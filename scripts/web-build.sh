#!/usr/bin/env bash
# Builds the browser version into build/web/site: installs what it needs, makes the fonts and
# sounds on this machine (with tools/soundcheck from a desktop build), then compiles with
# emscripten.
#   scripts/web-build.sh [NATIVE_BUILD_DIR]   (default build/release; must hold soundcheck's build)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release}
scripts/deps.sh
scripts/deps-web.sh
export NODE_PATH=/usr/share/nodejs
if [[ ! -x "$native/tools/soundcheck/soundcheck" ]]; then
  if [[ "$native" == build/release ]]; then cmake --preset release >/dev/null; fi
  cmake --build "$native" --target soundcheck
fi
assets=build/web/web-assets
stamp=$assets/.stamp
# Made again when a text, sound, tune or this script changed.
if [[ ! -f $stamp ]] || [[ -n $(find src data assets/clips assets/sounds assets/music scripts/web-assets.sh \
     -newer "$stamp" -type f -print -quit) ]]; then
  rm -rf "$assets"
  ASAN_OPTIONS=detect_leaks=0 scripts/web-assets.sh "$assets" "$native/tools/soundcheck/soundcheck"
  touch "$stamp"
fi
cmake --preset web >/dev/null
cmake --build --preset web -j "${VAKO_WEB_JOBS:-4}"
echo "web build: build/web/site"
