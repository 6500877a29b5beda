#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the program alone
# (the test command builds the rest in the same tree, $SPHERES_BUILD_DIR or
# build/), and starts Spheres.  Without an X display it runs the program on a
# virtual one, saves a screenshot, prints where, and says how to get a window.
# Arguments go to the program (and so to GLUT, e.g. -display :1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target spheres
source "$root/scripts/xvfb.sh"

# The display the program will open: GLUT's -display option wins over DISPLAY.
display=${DISPLAY:-}
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  [[ ${args[i]} == -display ]] && display=${args[i + 1]}
done
if display_reachable "$display"; then
  exec "$build/spheres" "$@"
fi

if [[ -n $display ]]; then
  echo "The X display $display does not answer: running Spheres on a virtual display instead."
else
  echo "No X display is available (DISPLAY is not set): running Spheres on a virtual display instead."
fi
start_virtual_display
shot=$build/spheres-screenshot.png
PATH=/usr/bin:$PATH "$root/scripts/screenshot.sh" "$shot"
echo "Screenshot of the running program: $shot"
cat <<'HINT'
To see its window, start it on an X display you have, named by DISPLAY or by -display:
  DISPLAY=:0 scripts/run.sh
  scripts/run.sh -display :0
(On your desktop, 'echo $DISPLAY' in a terminal prints the display's name.)
HINT
