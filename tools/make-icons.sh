#!/usr/bin/env bash
# Renders data/icons/furloom.svg, the project's own drawing, into the PNG sizes
# that desktops and the editor's window use (data/icons/hicolor/NxN/apps/).
# The PNGs are kept in the repository so that building needs no SVG renderer;
# run this after changing the drawing (needs rsvg-convert: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" furloom.svg -o "hicolor/${size}x${size}/apps/furloom.png"
done
