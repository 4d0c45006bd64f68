#!/usr/bin/env bash
# Installs the Debian 12 packages vako needs to build, run and test.
# Only what is missing is installed; apt-get runs through sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  librsvg2-dev libcairo2-dev libpango1.0-dev
  libfluidsynth-dev timgm6mb-soundfont
  fonts-motoya-l-maruberi fonts-vlgothic fonts-comfortaa
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev
  liblitehtml-dev libgumbo-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
  # the real-program tests: a private X server (with the core fonts its message boxes use),
  # real X input, Xlib to read the window back
  xvfb xfonts-base xdotool libx11-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
echo "installing: ${missing[*]}" >&2
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
