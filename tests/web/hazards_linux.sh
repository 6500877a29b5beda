#!/usr/bin/env bash
# The Linux side of the bad-input tests (hazards_test.sh): the programs of
# tests/web/hazards/, built against Debian's freeglut, on $DISPLAY under
# Mesa's softpipe (the page's rasterizer), driven by real X input (xdotool,
# through XTest).  Writes WORK_DIR/linux.results with the keys
# hazards_session.mjs writes for the page, from what X shows:
#   NAME.status                 the program's exit status
#   menu_exit.after_go_on       the window's colours after "Go on"
#   destroy_window.windows      the windows left after d in First, by title
#   destroy_window.second_before, .second_after
#                               Second's colours before and after c
# and checks what only this side shows (the display callback never ran, the
# program still there after "Go on").  Prints "FAIL: ..." for each failed
# check and exits 1 after any.
#
#   hazards_linux.sh BIN_DIR WORK_DIR
set -euo pipefail
bin=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/linux_side.sh"
source "$here/../windows/checks.sh"
results=$work/linux.results
: >"$results"
export GALLIUM_DRIVER=softpipe

# A window's colours, "R,G,B" each, the most frequent first.
window_colours() {
  window_picture "$1" "$work/colours.png"
  rgb_pixels "$work/colours.png" | awk '{ print $1 "," $2 "," $3 }' | sort | uniq -c |
    sort -rn | awk '{ print $2 }' | paste -sd' '
}

# Waits up to 10 s for the window's colours to be other than these (a
# window not drawn yet is black), and prints them.
colours_other_than() {  # window colours
  local i now
  for ((i = 0; i < 100; i++)); do
    now=$(window_colours "$1")
    [[ $now != "$2" ]] && break
    sleep 0.1
  done
  echo "$now"
}

# Waits up to 10 s for no visible window of that name.
window_gone() {
  local i
  for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# freeglut's menu on X opens at the pointer (a window "freeglut menu"), its
# entries 25 pixels apart below a border of 2: the right button pressed at
# (x, y), held while the pointer glides onto the entry and released there
# (which leaves the menu open), then a click on the highlighted entry.
choose_from_menu() {  # x y entry
  pointer "$1" "$2"
  xdotool mousedown 3
  find_window "freeglut menu" >/dev/null
  glide "$1" "$2" $(($1 + 20)) $(($2 + 2 + $3 * 25 + 12))
  xdotool mouseup 3
  xdotool click 1
}

# display_mode: freeglut finds no colour-index configuration and ends.
"$bin/display_mode" >"$work/display_mode.out" 2>"$work/display_mode.err" &
wait_for_end $!
echo "display_mode.status $status" >>"$results"
grep -qx drawn "$work/display_mode.out" && fail "display_mode (Linux): the display callback ran"
grep -q 'freeglut' "$work/display_mode.err" || fail "display_mode (Linux): freeglut said nothing on its way out"

# menu_exit: "Go on" leaves it running and drawing, "End with 3" ends it.
if ! start_program "Menu exit" "$work/menu_exit" "$bin/menu_exit"; then
  fail "menu_exit (Linux): no window"
else
  choose_from_menu 80 60 0
  window_gone "freeglut menu" || fail "menu_exit (Linux): the menu stayed open after \"Go on\""
  kill -0 "$pid" 2>/dev/null || fail 'menu_exit (Linux): "Go on" ended the program'
  echo "menu_exit.after_go_on $(window_colours "$window")" >>"$results"
  choose_from_menu 80 60 1
  wait_for_end "$pid"
  echo "menu_exit.status $status" >>"$results"
fi

# destroy_window: d in First, c then d in Second.
"$bin/destroy_window" >"$work/destroy_window.out" 2>"$work/destroy_window.err" &
pid=$!
first=$(find_window First) second=$(find_window Second)
if [[ -z $first || -z $second ]]; then
  kill "$pid"
  fail "destroy_window (Linux): the windows First and Second did not both open"
else
  before=$(colours_other_than "$second" 0,0,0)
  echo "destroy_window.second_before $before" >>"$results"
  window_origin "$first"
  pointer 50 50
  xdotool key d
  window_gone First || fail "destroy_window (Linux): First is still there after d"
  left=()
  for title in First Second; do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && left+=("$title")
  done
  echo "destroy_window.windows $(IFS=,; echo "${left[*]:-(none)}")" >>"$results"
  window_origin "$second"
  pointer 50 50
  xdotool key c
  echo "destroy_window.second_after $(colours_other_than "$second" "$before")" >>"$results"
  xdotool key d
  wait_for_end "$pid"
  echo "destroy_window.status $status" >>"$results"
fi
end_checks
