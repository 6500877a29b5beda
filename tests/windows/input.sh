#!/usr/bin/env bash
# Sourced: real X input to a Wine window on $DISPLAY, for the Windows build's
# tests: the shared xdotool layer (tests/support/xdotool_input.sh: find_window,
# window_origin, pointer, glide, wait_for_end), and what Wine needs besides.
#   choose_from_menu BUTTON X Y
#                             opens the menu of an X button with a click at
#                             (X, Y) and clicks the middle of its one entry
#   only_system_dlls EXE      whether a Windows executable imports only DLLs
#                             that come with Windows
#   imported_dlls EXE         the DLLs a Windows executable imports, one a line
source "$(dirname "${BASH_SOURCE[0]}")/../support/xdotool_input.sh"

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

only_system_dlls() {
  local dll unexpected=0
  while read -r dll; do
    case ${dll,,} in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | opengl32.dll | winmm.dll | msvcrt.dll) ;;
      *) echo "$1 imports $dll" >&2 && unexpected=1 ;;
    esac
  done < <(imported_dlls "$1")
  return "$unexpected"
}

imported_dlls() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}
