#!/usr/bin/env bash
# Sourced: real X input (xdotool, through XTest) to a window on $DISPLAY, and
# the processes behind it, for the Windows build's tests.  Positions are the
# window's pixels, from the origin that window_origin sets.
#   find_window NAME          waits up to 15 s for a visible window of that
#                             name and prints its id (nothing if none came)
#   window_origin WINDOW      sets origin_x, origin_y, WIDTH and HEIGHT
#   pointer X Y, glide X0 Y0 X1 Y1
#   choose_from_menu BUTTON X Y
#                             opens the menu of an X button with a click at
#                             (X, Y) and clicks the middle of its one entry
#   wait_for_end PID          waits up to 10 s; sets status (its exit status,
#                             or "none" when it had to be killed)
#   only_system_dlls EXE      whether a Windows executable imports only DLLs
#                             that come with Windows

find_window() {
  local id="" i
  for ((i = 0; i < 150; i++)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  echo "$id"
}

window_origin() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  origin_x=$X origin_y=$Y
}

pointer() {
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  sleep 0.03
}

# In ten steps, so that the program sees a drag and not a jump.
glide() {
  local i
  for ((i = 1; i <= 10; i++)); do
    pointer $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
  done
}

# Under Wine the menu stays open after the click that opened it, and a click
# on its entry chooses it; but a program without an idle callback (one that
# waits for events) carries the entry out only when the next event reaches
# it: a pointer motion, which such a demo ignores, is that event.
choose_from_menu() {
  local menu="" before X Y WIDTH HEIGHT i
  # Wine may leave the window of a menu that was closed mapped:
  # the menu is the window that was not there before the click.
  before=" $(xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null | tr '\n' ' ')"
  pointer "$2" "$3"
  sleep 0.2  # a program waiting for events has seen the pointer arrive
  xdotool click "$1"
  for ((i = 0; i < 50; i++)); do
    for menu in $(xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null); do
      [[ $before == *" $menu "* ]] || break 2
    done
    menu=""
    sleep 0.1
  done
  [[ -n $menu ]] || return 1
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  glide "$2" "$3" $((X - origin_x + WIDTH / 2)) $((Y - origin_y + HEIGHT / 2))
  xdotool click "$1"
  sleep 0.3
  xdotool mousemove_relative 1 1
  sleep 0.3
}

wait_for_end() {
  local i
  status=none
  for ((i = 0; i < 100; i++)); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill "$1"
    wait "$1" 2>/dev/null || true
    return 0
  fi
  status=0
  wait "$1" || status=$?
}

only_system_dlls() {
  local dll unexpected=0
  while read -r dll; do
    case ${dll,,} in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | opengl32.dll | winmm.dll | msvcrt.dll) ;;
      *) echo "$1 imports $dll" >&2 && unexpected=1 ;;
    esac
  done < <(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p')
  return "$unexpected"
}
