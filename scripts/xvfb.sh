#!/usr/bin/env bash
# Sourced: the choice of X display for the scripts.
#   start_virtual_display  starts a virtual X display (Xvfb) on a free display
#                          number, exports DISPLAY, and stops the server when
#                          the sourcing script exits;
#   use_test_display       the display for the tests: $TEST_DISPLAY when it is
#                          given, else a virtual display of their own;
#   display_reachable [D]  whether display D (default $DISPLAY) answers;
#   wait_for_window NAME [SECONDS]
#                          waits for a window of that name on $DISPLAY (10 s
#                          by default) and prints its id.
start_virtual_display() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # 24-bit depth: GLX offers double-buffered RGB visuals with depth only there.
  # -noreset: by default the server resets whenever its last client leaves,
  # and refuses connections meanwhile, so a test starting right after another
  # one ended could find no display.
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  # At once, before the wait: a server that never tells its number is
  # stopped too, whenever the script ends.
  trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
}

use_test_display() {
  if [[ -n "${TEST_DISPLAY:-}" ]]; then
    export DISPLAY=$TEST_DISPLAY
  else
    start_virtual_display
  fi
}

display_reachable() {
  local display=${1:-${DISPLAY:-}}
  [[ -n "$display" ]] && DISPLAY=$display xdpyinfo >/dev/null 2>&1
}

wait_for_window() {
  local id
  for _ in $(seq $((${2:-10} * 10))); do
    id=$(xwininfo -name "$1" 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    [[ -n $id ]] && echo "$id" && return 0
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  return 1
}
