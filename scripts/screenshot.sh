#!/usr/bin/env bash
# Starts the built program on the current X display, waits for its first
# frames, saves its window as a PNG and ends it.  Usage: screenshot.sh OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
out=$1

source "$root/scripts/xvfb.sh"

"$build/spheres" &
pid=$!
window=$(wait_for_window Spheres)
sleep 1  # let the spheres spin a little
mkdir -p "$(dirname "$out")"
xwd -silent -id "$window" | convert xwd:- "png:$out"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
