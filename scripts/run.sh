#!/usr/bin/env bash
# The README's run command: installs what is missing, builds, and starts
# Spheres.  Without an X display it runs the program on a virtual one, saves a
# screenshot and prints where.  Arguments go to the program (and so to GLUT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/xvfb.sh"

if display_reachable; then
  exec "${SPHERES_BUILD_DIR:-$root/build}/spheres" "$@"
fi

echo "No X display is available (DISPLAY is ${DISPLAY:-not set}): running Spheres on a virtual display instead."
start_virtual_display
shot=${SPHERES_BUILD_DIR:-$root/build}/spheres-screenshot.png
PATH=/usr/bin:$PATH "$root/scripts/screenshot.sh" "$shot"
echo "Screenshot of the running program: $shot"
