#!/usr/bin/env bash
# The Windows build of Spheres under Wine, against the Linux build, on
# $DISPLAY with real X input (xdotool, through XTest).  Both programs are run
# in turn through the same session: a SHIFT drag, a CTRL drag, the scene's
# space key (the grid), x five times, the right arrow key fifteen times,
# Enter (outlined spheres), then Escape; a picture of the window is taken
# after each step.  Then the Windows build alone ends through "Quitter" on the
# right button, and answers --help and --version.
#
# The spheres spin without pause, at each build's own rate, so no two
# pictures are the same: what is compared is what the spin cannot change
# (tests/support/compare_pictures.py, whose header gives each tolerance and
# why it holds).  From the view each step sets up (the table below) it knows
# where each sphere's disc is, between its inner radius (0.94 of the
# sphere's, the tessellated sphere's faces) and its outer one, and holds
# both builds' pictures to it and to each other:
#   - outside the discs, pixel by pixel: the background (191 grey), the axes,
#     labels and grid only where the view puts them, and an axis, label or
#     grid pixel of one picture within 2 pixels of the same colour in the
#     other;
#   - inside the inner discs: a black texel, or a white one lit as the three
#     lights fixed in eye space light that point of the sphere, within an
#     interval that per-vertex lighting leaves open (7 to 9 levels at a
#     disc's centre, wider towards its rim, 3 more for rounding); where both
#     pictures show a white texel they differ by no more than that width;
#     each picture shows at least 40% of each texel;
#   - outlined after Enter, whose every wire shows the spin: the colours of
#     the wires, and the share of the inner discs that they cover, within 10
#     points;
#   - between the inner and the outer radius, where the spin moves the
#     silhouette: nothing.
# Each picture is taken once the window shows the step's view (settle: the
# picture fits it, or 20 s have passed).  And each step must change each
# build's own picture as the input asked: the camera and the turns move the
# axes, the grid and Enter the background.
#
#   program_test.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_DIR   (wine on PATH)
set -euo pipefail
linux_program=$1 windows_program=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/pictures.sh"
source "$here/input.sh"
source "$here/checks.sh"
fresh_work_dir "$work"

compare=$here/../support/compare_pictures.py
settle_limit=20  # seconds

# The view each step leaves, in compare_pictures.py's terms.  The CTRL drag
# of 50 pixels down zooms by 1.02 for every 5 pixels, however the motion
# events split it.
zoom=$(awk 'BEGIN { printf "%.7f", 1.02 ^ 10 }')
steps=(start shift ctrl space x right enter)
declare -A views=(
  [start]=""
  [shift]="--rotation 0,30,0"
  [ctrl]="--rotation 0,30,0 --zoom $zoom"
  [space]="--rotation 0,30,0 --zoom $zoom --grid"
  [x]="--rotation 0,30,0 --zoom $zoom --grid --orientation 10,0,0"
  [right]="--rotation 0,30,0 --zoom $zoom --grid --orientation 10,15,0"
  [enter]="--rotation 0,30,0 --zoom $zoom --grid --orientation 10,15,0 --outlined"
)

value() {  # name, in the output of the last picture_differences
  sed -n "s/^$1=//p" <<<"$differences"
}

# Takes the step's picture once the window shows the step's view, or when
# settle_limit seconds have passed: then the comparison below says what is
# wrong with it.
settle() {  # window build step
  local picture=$work/$2-$3.png deadline=$((SECONDS + settle_limit))
  # shellcheck disable=SC2086  # the view is several options on purpose
  until window_picture "$1" "$picture" &&
    "$compare" ${views[$3]} --alone "$picture" >"$work/$2-$3.fit"; do
    ((SECONDS < deadline)) || return 0
    sleep 0.1
  done
}

# A picture of the spheres turned since the start one: they spin by
# themselves.  After settle_limit seconds, the last picture taken.
spun() {  # window build
  local deadline=$((SECONDS + settle_limit)) differences
  while window_picture "$1" "$work/$2-later.png"; do
    differences=$(picture_differences "$work/$2-start.png" "$work/$2-later.png")
    (($(value drawn_changed) < 3000 && SECONDS < deadline)) || return 0
    sleep 0.1
  done
}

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
  settle "$window" "$name" start
  spun "$window" "$name"

  pointer 100 60  # between the spheres: SHIFT drag 30 pixels right
  xdotool keydown shift mousedown 1
  glide 100 60 130 60
  xdotool mouseup 1 keyup shift
  settle "$window" "$name" shift
  xdotool keydown ctrl mousedown 1  # CTRL drag 50 pixels down: zoom in
  glide 130 60 130 110
  xdotool mouseup 1 keyup ctrl
  pointer 125 125
  settle "$window" "$name" ctrl
  xdotool key space
  settle "$window" "$name" space
  for ((i = 0; i < 5; i++)); do xdotool key x; done
  settle "$window" "$name" x
  for ((i = 0; i < 15; i++)); do xdotool key Right; done
  settle "$window" "$name" right
  xdotool key Return
  settle "$window" "$name" enter
  xdotool key Escape
  wait_for_end "$pid"
  echo "$status" >"$work/$name.status"
}

session linux "$linux_program"
session wine wine "$windows_program"

# The two programs' pictures of one step agree, in the view the step set up.
same_picture() {  # step
  local reasons status=0
  # shellcheck disable=SC2086  # the view is several options on purpose
  reasons=$("$compare" ${views[$1]} --summary "$work/compare-$1.json" \
    "$work/linux-$1.png" "$work/wine-$1.png") || status=$?
  case $status in
    0) ;;
    3) fail "after '$1' the Linux build's picture does not show the view the input set up:" \
      "${reasons//$'\n'/; }" ;;
    *) fail "after '$1' the Windows build's picture is not Linux's: ${reasons//$'\n'/; }" ;;
  esac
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
  for step in "${steps[@]}"; do same_picture "$step"; done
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
