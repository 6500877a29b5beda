#!/usr/bin/env bash
# Starts the built program on the current X display, waits for its first
# frames, saves its window as a PNG and ends it.  Usage: screenshot.sh OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
out=$1

"$build/spheres" &
pid=$!
for _ in $(seq 100); do
  xwininfo -name Spheres >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1  # let the spheres spin a little
mkdir -p "$(dirname "$out")"
xwd -silent -name Spheres | convert xwd:- "png:$out"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
