#!/usr/bin/env bash
# Runs the built program under valgrind's memcheck on a virtual display of its
# own for a few seconds of real input (keys, modified drags, the quit menu
# opened and dismissed, resizes), ends it with Escape, and fails when memcheck
# saw an invalid read or write, or the program did not exit with status 0.
# Mesa runs its plain software rasterizer (softpipe) here: llvmpipe's code
# compiled at run time would only slow memcheck down.  Too slow for CI; the
# log is kept in the build directory (memcheck.log).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
source "$root/scripts/packages.sh"
ensure_packages valgrind xdotool
"$root/scripts/build.sh" --target spheres
source "$root/scripts/xvfb.sh"
start_virtual_display
log=$build/memcheck.log

GALLIUM_DRIVER=softpipe valgrind --tool=memcheck --error-limit=no --num-callers=30 \
  --leak-check=full --log-file="$log" "$build/spheres" &
pid=$!
window=$(wait_for_window Spheres 60)
sleep 2

xdotool mousemove 150 150
for key in x y z X Y Z Return Return space space plus plus plus \
  minus minus minus minus minus minus minus minus minus minus minus; do
  xdotool key "$key"
done
for key in Left Right Up Down Prior Next ctrl+Left ctrl+Right ctrl+Down ctrl+Prior \
  alt+Left alt+Up shift+Right Home F1; do
  xdotool key "$key"
done
for modifiers in shift ctrl alt shift+ctrl ctrl+alt; do
  xdotool mousemove 150 150 keydown "$modifiers" mousedown 1
  for i in $(seq 10); do xdotool mousemove $((150 + i * 3)) $((150 + i * 2)); done
  xdotool mouseup 1 keyup "$modifiers"
done
xdotool mousemove 120 120 mousedown 2 mousemove 140 140 mouseup 2
# The menu opens down and right of the pointer: leave it up and left, release
# there (nothing is chosen) and click on the window to close it.
xdotool mousemove 175 175 mousedown 3
sleep 1
xdotool mousemove 163 163 mouseup 3
sleep 0.5
xdotool click 1
sleep 0.5
for size in "400 200" "1 1" "250 250"; do
  xdotool windowsize "$window" $size
  sleep 1
done
xdotool mousemove 150 150 key Escape

status=0
wait "$pid" || status=$?
grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:" "$log" | sed 's/^==[0-9]*== *//'
invalid=$(grep -c -E "Invalid (read|write)" "$log" || true)
echo "memcheck: exit status $status, $invalid invalid reads or writes (log: $log)"
[[ $status -eq 0 && $invalid -eq 0 ]]
