#!/usr/bin/env bash
# The Windows build of Spheres under Wine, against the Linux build, on
# $DISPLAY with real X input (xdotool, through XTest).  Both programs are run
# in turn through the same session: a SHIFT drag, a CTRL drag, the scene's
# space key (the grid), x five times, the right arrow key fifteen times,
# Enter (outlined spheres), then Escape; a picture of the window is taken
# after each step.  Then the Windows build alone ends through "Quitter" on the
# right button, and answers --help and --version.
#
# The spheres spin without pause, so no two pictures are the same: what is
# compared (tests/windows/pictures.sh) is what the spin leaves alone.  After
# each step the two programs' pictures must agree within
#   - 40 pixels of the axes and labels (pure yellow, cyan, magenta), which
#     the spin leaves alone: a turned axis line differs in up to 20 pixels
#     between the two builds (their sines and cosines need not agree to the
#     last bit), and a step moves at least 120 of them;
#   - 2000 pixels that are background in one picture only: the spheres'
#     polygon outlines at two angles of their spin differ by 600 to 850
#     pixels here, of about 20800 drawn pixels, and by up to 1100 zoomed in;
#   - 6% of the drawn pixels (the spin alone: up to 2%);
#   - 25% of the pixels lit mostly red, mostly green and mostly blue, and 12
#     pixels in each direction of where each of those sets centres: the
#     three lights shine from three sides, their centres stand 40 to 50
#     pixels apart, and the spin alone moves them by up to 9 (and the counts
#     by up to 17%), as the checkerboard turns under them; with the
#     spheres outlined after Enter, whose every wire shows the spin, 15% of
#     the drawn pixels only.
# And each step must change the Windows build's own picture as it changes the
# Linux one: the camera and the turns move the axes, the grid and Enter the
# background.
#
#   program_test.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_DIR   (wine on PATH)
set -euo pipefail
linux_program=$1 windows_program=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/pictures.sh"
source "$here/input.sh"
source "$here/checks.sh"
fresh_work_dir "$work"

settle() { sleep 0.4; }  # several frames, at the program's 30 or more a second

# One session: name, then the command that starts the program.
session() {
  local name=$1 window pid i
  shift
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  window=$(find_window Spheres)
  [[ -n $window ]] || { kill "$pid"; fail "$name: no window titled Spheres"; return; }
  window_origin "$window"
  echo "$WIDTH $HEIGHT" >"$work/$name.size"
  # A plain click, which the scene ignores, gives a Wine window the keyboard.
  pointer 125 125
  xdotool click 1
  settle
  window_picture "$window" "$work/$name-start.png"
  sleep 0.3
  window_picture "$window" "$work/$name-later.png"

  pointer 100 60  # between the spheres: SHIFT drag 30 pixels right
  xdotool keydown shift mousedown 1
  glide 100 60 130 60
  xdotool mouseup 1 keyup shift
  settle
  window_picture "$window" "$work/$name-shift.png"
  xdotool keydown ctrl mousedown 1  # CTRL drag 50 pixels down: zoom in
  glide 130 60 130 110
  xdotool mouseup 1 keyup ctrl
  pointer 125 125
  settle
  window_picture "$window" "$work/$name-ctrl.png"
  xdotool key space
  settle
  window_picture "$window" "$work/$name-space.png"
  for ((i = 0; i < 5; i++)); do xdotool key x; done
  settle
  window_picture "$window" "$work/$name-x.png"
  for ((i = 0; i < 15; i++)); do xdotool key Right; done
  settle
  window_picture "$window" "$work/$name-right.png"
  xdotool key Return
  settle
  window_picture "$window" "$work/$name-enter.png"
  xdotool key Escape
  wait_for_end "$pid"
  echo "$status" >"$work/$name.status"
}

session linux "$linux_program"
session wine wine "$windows_program"

value() {  # name, in the output of the last compare
  sed -n "s/^$1=//p" <<<"$differences"
}
within() {  # a b percent: whether a and b differ by at most percent of a
  local a=$1 b=$2
  ((100 * (a > b ? a - b : b - a) <= $3 * a))
}
near() {  # "x y" "x y" pixels: whether two points are within pixels in each direction
  local ax ay bx by
  read -r ax ay <<<"$1"
  read -r bx by <<<"$2"
  ((ax - bx <= $3 && bx - ax <= $3 && ay - by <= $3 && by - ay <= $3))
}
# The two programs' pictures of one step agree.
same_picture() {  # step background_limit drawn_percent light_percent (0: not compared)
  differences=$(picture_differences "$work/linux-$1.png" "$work/wine-$1.png")
  local problem=""
  (($(value axis_mismatch) <= 40)) || problem+=" axes differ in $(value axis_mismatch) pixels;"
  (($(value background_mismatch) <= $2)) ||
    problem+=" background differs in $(value background_mismatch) pixels;"
  within "$(value drawn_a)" "$(value drawn_b)" "$3" ||
    problem+=" $(value drawn_a) drawn pixels on Linux, $(value drawn_b) under Wine;"
  local light
  for light in red green blue; do
    (($4 == 0)) || within "$(value ${light}_a)" "$(value ${light}_b)" "$4" ||
      problem+=" $(value ${light}_a) $light-lit pixels on Linux, $(value ${light}_b) under Wine;"
    (($4 == 0)) || near "$(value ${light}_at_a)" "$(value ${light}_at_b)" 12 ||
      problem+=" the $light-lit pixels centre on ($(value ${light}_at_a)) on Linux, ($(value ${light}_at_b)) under Wine;"
  done
  [[ -z $problem ]] || fail "after '$1' the Windows build's picture is not Linux's:$problem"
}
# A step changed the picture of both programs in the way named.
changed() {  # before after what(axes|background) least
  local build count
  for build in linux wine; do
    differences=$(picture_differences "$work/$build-$1.png" "$work/$build-$2.png")
    count=$(value "${3/axes/axis}_mismatch")
    ((count >= $4)) || fail "$build: '$2' changed the $3 in only $count pixels (at least $4 expected)"
  done
}

if [[ -f $work/wine.size && -f $work/linux.size ]]; then
  [[ $(cat "$work/wine.size") == "250 250" ]] ||
    fail "the Windows build's window is $(cat "$work/wine.size"), not 250 250"
  for step in start shift ctrl space x right; do same_picture "$step" 2000 6 25; done
  # Outlined, the spheres show their spin in every wire: only how much is
  # drawn is compared.
  same_picture enter 100000 15 0
  # The lights: each colours a good part of the spheres under Wine.
  differences=$(picture_differences "$work/wine-start.png" "$work/wine-start.png")
  for light in red green blue; do
    (($(value ${light}_a) >= 1000)) || fail "only $(value ${light}_a) $light-lit pixels under Wine"
  done
  # The spin: the spheres change between two frames, the axes do not.
  differences=$(picture_differences "$work/wine-start.png" "$work/wine-later.png")
  (($(value drawn_changed) >= 3000)) ||
    fail "the spheres did not spin under Wine: $(value drawn_changed) pixels changed"
  (($(value axis_mismatch) == 0)) || fail "the axes moved by themselves under Wine"
  changed later shift axes 80
  changed shift ctrl axes 80
  changed ctrl space background 1000
  changed space x axes 80
  changed x right axes 80
  changed right enter background 10000
  for build in linux wine; do
    [[ $(cat "$work/$build.status") == 0 ]] ||
      fail "$build: Escape ended the program with status $(cat "$work/$build.status")"
  done
fi

# "Quitter", on the right button's menu, ends the Windows build with 0.
wine "$windows_program" >"$work/quitter.out" 2>"$work/quitter.err" &
pid=$!
window=$(find_window Spheres)
if [[ -z $window ]]; then
  kill "$pid"
  fail "quitter: no window titled Spheres"
else
  window_origin "$window"
  choose_from_menu 3 125 125 || fail "the right button opened no menu under Wine"
  wait_for_end "$pid"
  [[ $status == 0 ]] || fail "\"Quitter\" ended the Windows build with status $status"
fi

only_system_dlls "$windows_program" || fail "spheres.exe imports more than Windows system DLLs"

# --help and --version: what Linux prints, with Windows' line ends.
for option in --help --version; do
  expected=$("$linux_program" "$option")
  status=0
  actual=$(wine "$windows_program" "$option" 2>"$work/option.err" | tr -d '\r') || status=$?
  ((status == 0)) || fail "$option ended the Windows build with status $status"
  [[ $actual == "$expected" ]] ||
    fail "$option prints under Wine: $(diff <(echo "$expected") <(echo "$actual") | head -5)"
done

end_checks
echo "The Windows build under Wine: the window, its picture against Linux's after the drags and" \
  "keys, the spin, Escape, Quitter, --help and --version."
