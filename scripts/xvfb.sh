#!/usr/bin/env bash
# Sourced: the choice of X display for the scripts.
#   start_virtual_display  starts a virtual X display (Xvfb) on a free display
#                          number, exports DISPLAY, and stops the server when
#                          the sourcing script exits;
#   use_test_displays [N]  the displays for the tests: $TEST_DISPLAY when it is
#                          given, else N virtual displays of their own (one
#                          per core by default); exports DISPLAY (the first),
#                          SPHERES_TEST_DISPLAYS (all) and TEST_DISPLAY_RESOURCES,
#                          the file that lists them to ctest as resources;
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
  local pid=$!
  XVFB_PIDS+=("$pid")
  # At once, before the wait: a server that never tells its number is
  # stopped too, whenever the script ends.
  trap stop_virtual_displays EXIT
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
}

XVFB_PIDS=()
stop_virtual_displays() {
  local pid
  for pid in "${XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  [[ -z ${TEST_DISPLAY_RESOURCES:-} ]] || rm -f "$TEST_DISPLAY_RESOURCES"
  return 0
}

# Tests that open a window run one per display at a time
# (tests/support/on_test_display.sh): with a display per core, two run side
# by side.
use_test_displays() {
  local displays=() count=${1:-$(nproc)} i ids=""
  if [[ -n "${TEST_DISPLAY:-}" ]]; then
    displays=("$TEST_DISPLAY")
  else
    for ((i = 0; i < count; i++)); do
      start_virtual_display
      displays+=("$DISPLAY")
    done
  fi
  export DISPLAY=${displays[0]}
  export SPHERES_TEST_DISPLAYS="${displays[*]}"
  for i in "${!displays[@]}"; do
    ids+="${ids:+, }{\"id\": \"d$i\", \"slots\": 1}"
  done
  TEST_DISPLAY_RESOURCES=$(mktemp --suffix=.json)
  trap stop_virtual_displays EXIT
  echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"displays\": [$ids]}]}" \
    >"$TEST_DISPLAY_RESOURCES"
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
