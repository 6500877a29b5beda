#!/usr/bin/env bash
# The Linux side of the gallery's comparison: one program of examples/gallery,
# built natively, runs on $DISPLAY (Mesa, with whatever GALLIUM_DRIVER says;
# no window manager) and goes through the steps of a steps file with real X
# input (xdotool, through XTest).  After each step, once the program's
# pictures have settled, one picture of each of its top-level windows is
# taken (xwd: a top-level window's picture includes its sub-windows).  At the
# end Escape is pressed in its first window.
#
#   gallery_linux.sh PROGRAM STEPS_FILE WORK_DIR
#
# The program runs in its own directory.  Writes WORK_DIR/linux-STEP-WINDOW.png for every step and window,
# WORK_DIR/linux.status (the program's exit status, "none" when it had to be
# killed), and the program's output in linux.out and linux.err.
#
# The steps file, tests/web/gallery/PROGRAM.steps, says which windows the
# program has and what each step does; its format is in
# tests/web/gallery/README.md.  In short, a line a step,
#   STEP WINDOW ACTION ARGUMENTS...
# with the actions none, key, type, click, drag, move, wheel and menu,
# positions in pixels of the window named, from its top left corner.  Before
# the program starts the pointer is parked at the screen's bottom right
# corner, outside every window.  A step's pictures are taken once they
# differ from the step before's (a step that changes nothing waits 20 s for
# it, and gallery_test.sh fails it) and every window's picture has then been
# the same three times in a row, 0.2 s apart, and is of more than one
# colour (20 s at most); a menu's picture is taken with the menu closed.
set -euo pipefail
program=$1 steps=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/linux_side.sh"
source "$here/gallery_steps.sh"
mkdir -p "$work"
rm -f "$work"/linux-*.png "$work/linux.status"

fail() {
  echo "FAIL: $*" >&2
  [[ -z ${pid:-} ]] || kill "$pid" 2>/dev/null || true
  exit 1
}
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup.sh installs it)"

# freeglut's menus on X: each menu is a window of its own titled "freeglut
# menu", opened with its top left corner at the pointer.  Its entries are
# rows of the menu font's height (HELVETICA_18: glutBitmapHeight 23) plus
# FREEGLUT_MENU_BORDER, 2: 25 pixels, below a border of 2 pixels
# (freeglut 3.4.0, src/fg_menu.c, FREEGLUT_MENUENTRY_HEIGHT; a menu of N
# entries is N * 25 + 4 pixels high).  A sub-menu opens beside its entry,
# its top at the entry's top.
menu_border=2 menu_entry_height=25

# The program's windows, their origins on the screen and sizes.
declare -A window_id window_x window_y window_width window_height
screen_width=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')
screen_height=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[2]}')

# The steps, read before the program starts.
read_gallery_steps "$steps" || fail "$steps cannot be used (above)"
titles=("${gallery_windows[@]}")

# Sets origin_x and origin_y to the window's, for pointer and glide.
use_window() {
  [[ -n ${window_id[$1]:-} ]] || fail "no window titled '$1' (the steps file names ${titles[*]})"
  origin_x=${window_x[$1]} origin_y=${window_y[$1]}
}

# Moves the pointer to a place on the screen, in ten steps from another.
glide_on_screen() {  # x0 y0 x1 y1
  local i
  for ((i = 1; i <= 10; i++)); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    sleep 0.05
  done
}

# The visible menu windows, one id a line.
menu_windows() {
  xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null || true
}

# Waits until a visible menu window other than those given shows, and sets
# menu_id, menu_x, menu_y, menu_width and menu_height to it.
wait_for_menu() {  # ids already open...
  local i id open known X Y WIDTH HEIGHT
  for ((i = 0; i < 100; i++)); do
    for id in $(menu_windows); do
      known=0
      for open in "$@"; do [[ $id == "$open" ]] && known=1; done
      ((known)) && continue
      eval "$(xdotool getwindowgeometry --shell "$id")"
      menu_id=$id menu_x=$X menu_y=$Y menu_width=$WIDTH menu_height=$HEIGHT
      return 0
    done
    sleep 0.1
  done
  return 1
}

# The screen row of the middle of entry N (from 1) of the menu last found.
entry_row() {
  echo $((menu_y + menu_border + ($1 - 1) * menu_entry_height + menu_entry_height / 2))
}

choose_from_menu() {  # button x y path
  local button=$1 path=$4 entries entry at_x at_y row opened=() last i
  pointer "$2" "$3"
  xdotool click "$button"
  wait_for_menu || fail "button $button at ($2, $3) opened no menu"
  IFS=/ read -ra entries <<<"$path"
  at_x=$((origin_x + $2)) at_y=$((origin_y + $3))
  last=$((${#entries[@]} - 1))
  for i in "${!entries[@]}"; do
    entry=${entries[i]}
    (( entry >= 1 && (entry - 1) * menu_entry_height + 2 * menu_border < menu_height )) ||
      fail "the menu of button $button has no entry $entry (it is $menu_height pixels high)"
    row=$(entry_row "$entry")
    if ((i == 0)); then
      glide_on_screen "$at_x" "$at_y" $((menu_x + menu_width / 2)) "$row"
    else
      # Across into the sub-menu at the height of the entry that opened it,
      # then down (or up) to the entry.
      glide_on_screen "$at_x" "$at_y" $((menu_x + menu_width / 2)) "$at_y"
      glide_on_screen $((menu_x + menu_width / 2)) "$at_y" $((menu_x + menu_width / 2)) "$row"
    fi
    at_x=$((menu_x + menu_width / 2)) at_y=$row
    if ((i < last)); then
      opened+=("$menu_id")
      wait_for_menu "${opened[@]}" ||
        fail "entry $entry of the menu of button $button opened no sub-menu"
    fi
  done
  sleep 0.1
  xdotool click 1
  for ((i = 0; i < 100; i++)); do
    [[ -z $(menu_windows) ]] && return 0
    sleep 0.1
  done
  fail "the menu of button $button stayed open after entry $path was clicked"
}

# The pictures of every window once the step has shown and they have
# settled: first (after the first step) until they differ from the last
# step's, then until they are the same three times in a row, each of more
# than one colour; 20 s at most for each wait.  Sets last_pictures to their
# digests.
last_pictures=""
settled_pictures() {  # step
  local deadline=$((SECONDS + 20)) same=0 title now before="" colours signature changed=0
  [[ -z $last_pictures ]] && changed=1
  while :; do
    now=""
    for title in "${titles[@]}"; do
      window_picture "${window_id[$title]}" "$work/linux-$1-$title.png"
      # How many colours, and a digest of the pixels alone.
      read -r colours signature < <(identify -format '%k %#\n' "$work/linux-$1-$title.png")
      ((colours > 1)) || signature=blank
      now+="$signature "
    done
    if ((!changed)); then
      if [[ $now != "$last_pictures" ]]; then
        changed=1 deadline=$((SECONDS + 20))
      elif ((SECONDS >= deadline)); then
        echo "  (step '$1' changed no picture in 20 s)" >&2
        changed=1 deadline=$((SECONDS + 20))
      fi
    fi
    if ((changed)); then
      if [[ $now == "$before" && $now != *blank* ]]; then
        same=$((same + 1))
      else
        same=1
      fi
      ((same >= 3)) && break
      ((SECONDS < deadline)) || { echo "  (step '$1': the pictures did not settle in 20 s)" >&2; break; }
    fi
    before=$now
    sleep 0.2
  done
  last_pictures=$now
}

# The pointer outside every window, then the program.
xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
# From its own directory, where a program that reads files of its own
# (glsl.c's texture) finds them.
(cd "$(dirname "$program")" && exec "./$(basename "$program")") >"$work/linux.out" 2>"$work/linux.err" &
pid=$!
for title in "${titles[@]}"; do
  id=$(find_window "$title")
  [[ -n $id ]] || fail "$program opened no window titled $title"
  window_id[$title]=$id
  eval "$(xdotool getwindowgeometry --shell "$id")"
  window_x[$title]=$X window_y[$title]=$Y window_width[$title]=$WIDTH window_height[$title]=$HEIGHT
done

for line in "${gallery_step_lines[@]}"; do
  read -r name title action args <<<"$line"
  [[ -n $action ]] || fail "step '$name' has no action"
  read -ra arg <<<"$args"
  use_window "$title"
  middle_x=$((window_width[$title] / 2)) middle_y=$((window_height[$title] / 2))
  kill -0 "$pid" 2>/dev/null || fail "the program ended before step '$name'"
  case $action in
    none) ;;
    key)  # key [count [x y]]
      pointer "${arg[2]:-$middle_x}" "${arg[3]:-$middle_y}"
      for ((i = 0; i < ${arg[1]:-1}; i++)); do xdotool key "${arg[0]}"; done
      ;;
    type)  # text, the rest of the line
      text=$(sed -E 's/^[[:space:]]*[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]+type //; s/[[:space:]]+$//' <<<"$line")
      pointer "$middle_x" "$middle_y"
      xdotool type --delay 40 -- "$text"
      ;;
    click)  # button modifier x y
      pointer "${arg[2]}" "${arg[3]}"
      if [[ ${arg[1]} == - ]]; then
        xdotool click "${arg[0]}"
      else
        xdotool keydown "${arg[1]}" click "${arg[0]}" keyup "${arg[1]}"
      fi
      ;;
    drag)  # button modifier x0 y0 x1 y1
      pointer "${arg[2]}" "${arg[3]}"
      [[ ${arg[1]} == - ]] || xdotool keydown "${arg[1]}"
      xdotool mousedown "${arg[0]}"
      glide "${arg[@]:2}"
      xdotool mouseup "${arg[0]}"
      [[ ${arg[1]} == - ]] || xdotool keyup "${arg[1]}"
      ;;
    move)  # x0 y0 x1 y1
      pointer "${arg[0]}" "${arg[1]}"
      glide "${arg[@]}"
      ;;
    wheel)  # button count x y
      pointer "${arg[2]}" "${arg[3]}"
      for ((i = 0; i < arg[1]; i++)); do xdotool click "${arg[0]}"; sleep 0.05; done
      ;;
    menu)  # button x y path
      choose_from_menu "${arg[@]}"
      ;;
    *) fail "unknown action '$action' in step '$name' of $steps" ;;
  esac
  settled_pictures "$name"
done

use_window "${titles[0]}"
if kill -0 "$pid" 2>/dev/null; then
  pointer $((window_width[${titles[0]}] / 2)) $((window_height[${titles[0]}] / 2))
  xdotool key Escape
fi
wait_for_end "$pid"
echo "$status" >"$work/linux.status"
pid=
