#!/usr/bin/env bash
# Renders slovomol.svg into the PNG sizes that the desktop menus use (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" slovomol.svg -o "slovomol-$size.png"
done
