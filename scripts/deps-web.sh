#!/usr/bin/env bash
# Installs the Debian 12 packages the browser build needs on top of scripts/deps.sh: emscripten
# (the compiler), chromium (the test plays the build in it, headless), fonttools with brotli
# (the web fonts, subset to the game's glyphs), opus-tools (the sounds, compressed). Then the
# test's npm packages (package-lock.json) when they are missing.
# Only what is missing is installed; apt-get runs through sudo when not root.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(emscripten chromium python3-fonttools python3-brotli opus-tools)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
if ((${#missing[@]} > 0)); then
  echo "installing: ${missing[*]}" >&2
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
