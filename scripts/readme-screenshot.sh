#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture, from the real program on
# a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target spheres
source "$root/scripts/xvfb.sh"
start_virtual_display
"$root/scripts/screenshot.sh" "$root/docs/screenshot.png"
echo "Wrote $root/docs/screenshot.png"
