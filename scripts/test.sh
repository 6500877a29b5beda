#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, and runs the
# whole test suite on a virtual X display of its own (Xvfb), which it stops
# afterwards.  Set TEST_DISPLAY=:N to use an existing display instead; the
# tests move its pointer and type on its keyboard.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/xvfb.sh"

if [[ -n "${TEST_DISPLAY:-}" ]]; then
  export DISPLAY=$TEST_DISPLAY
else
  start_virtual_display
fi
echo "Testing on display $DISPLAY"
cd "${SPHERES_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j2 "$@"
