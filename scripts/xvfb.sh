#!/usr/bin/env bash
# Sourced: starts a virtual X display (Xvfb) on a free display number, exports
# DISPLAY, and stops the server when the sourcing script exits.
start_virtual_display() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # 24-bit depth: GLX offers double-buffered RGB visuals with depth only there.
  # -noreset: by default the server resets whenever its last client leaves,
  # and refuses connections meanwhile, so a test starting right after another
  # one ended could find no display.
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
}

display_reachable() {
  [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1
}
