#!/usr/bin/env bash
# Draws the icon's pixel sizes from assets/icon/vako.svg (needs rsvg-convert, librsvg2-bin).
# Run after changing the picture; the PNGs are kept in the repository so that a build needs
# nothing beyond the compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "packaging/icons/$size"
  rsvg-convert -w "$size" -h "$size" assets/icon/vako.svg -o "packaging/icons/$size/org.vako.vako.png"
done
