#!/usr/bin/env bash
# Sourced: real X input (xdotool, through XTest) to a window on $DISPLAY, and
# the process behind it, for the tests written in bash.  Positions are the
# window's pixels, from the origin that window_origin sets.
#   find_window NAME          waits up to 15 s for a visible window of that
#                             name and prints its id (nothing if none came)
#   start_program NAME LOG COMMAND...
#                             starts COMMAND in the background, its output in
#                             LOG.out and its errors in LOG.err, and sets pid;
#                             waits for its window NAME and sets window and,
#                             with window_origin, its origin; when no window
#                             came, kills it and returns 1
#   window_origin WINDOW      sets origin_x, origin_y, WIDTH and HEIGHT
#   pointer X Y               moves the pointer there
#   glide X0 Y0 X1 Y1         in ten steps, so that the program sees a drag
#                             and not a jump
#   wait_for_end PID          waits up to 10 s; sets status (its exit status,
#                             or "none" when it had to be killed)

find_window() {
  local id="" i
  for ((i = 0; i < 150; i++)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  echo "$id"
}

start_program() {  # name log command...
  local name=$1 log=$2
  shift 2
  "$@" >"$log.out" 2>"$log.err" &
  pid=$!
  window=$(find_window "$name")
  [[ -n $window ]] || { kill "$pid"; return 1; }
  window_origin "$window"
}

window_origin() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  origin_x=$X origin_y=$Y
}

pointer() {
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  sleep 0.05
}

glide() {
  local i
  for ((i = 1; i <= 10; i++)); do
    pointer $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
  done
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
