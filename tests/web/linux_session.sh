#!/usr/bin/env bash
# The Linux program's side of the browser test: the real program on $DISPLAY
# (Mesa, with whatever GALLIUM_DRIVER says), its idle held behind the gate of
# tests/web/idle_gate.cpp, goes through the steps of program_steps.txt with
# real X input (xdotool, through XTest), and a picture of its window (xwd) is
# taken at each step, at the spin the step names; then Escape ends it.
# Writes WORK_DIR/linux-STEP.png for every step and WORK_DIR/linux.status,
# the program's exit status.
#
#   linux_session.sh PROGRAM IDLE_GATE_LIBRARY STEPS_FILE WORK_DIR [TITLE]
#
# TITLE is the program's window's (Spheres by default).
set -euo pipefail
program=$1 gate_library=$2 steps=$3 work=$4 title=${5:-Spheres}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/linux_side.sh"
mkdir -p "$work"

gate=$work/linux-idle-gate report=$work/linux-idle-report
echo 0 >"$gate"
rm -f "$report"
allowed=0

# Lets the program take more idle steps (none: the first frame) and waits
# until the frame of the last one is on screen (up to 20 s: softpipe on a
# busy machine is slow).
idle_steps() {
  local taken swaps i
  allowed=$((allowed + $1))
  echo "$allowed" >"$gate"
  for ((i = 0; i < 400; i++)); do
    if read -r taken swaps 2>/dev/null <"$report" && ((taken == allowed && swaps > 0)); then
      sleep 0.1  # the swap has reached the X server
      return 0
    fi
    sleep 0.05
  done
  if ((allowed == 0)); then
    echo "FAIL: the Linux program drew no first frame" >&2
  else
    echo "FAIL: the Linux program did not draw idle step $allowed" >&2
  fi
  return 1
}

start_program "$title" "$work/linux" env SPHERES_IDLE_GATE="$gate" SPHERES_IDLE_REPORT="$report" \
  LD_PRELOAD="$gate_library" "$program" ||
  { echo "FAIL: the Linux program opened no window titled $title" >&2; exit 1; }
# With no window manager the keyboard follows the pointer.
pointer 125 125

while IFS='|' read -r step _; do
  read -r name action args <<<"$step"
  [[ -z $name || $name == \#* ]] && continue
  read -ra arg <<<"$args"
  case $action in
    none) idle_steps 0 ;;
    spin) idle_steps "${arg[0]}" ;;
    drag)  # modifier x0 y0 x1 y1
      pointer "${arg[1]}" "${arg[2]}"
      xdotool keydown "${arg[0]}" mousedown 1
      glide "${arg[@]:1}"
      xdotool mouseup 1 keyup "${arg[0]}"
      pointer 125 125
      sleep 0.2
      idle_steps 1
      ;;
    key)  # key count
      for ((i = 0; i < arg[1]; i++)); do xdotool key "${arg[0]}"; done
      sleep 0.2
      idle_steps 1
      ;;
    *)
      echo "FAIL: unknown step '$action' in $steps" >&2
      exit 1
      ;;
  esac
  window_picture "$window" "$work/linux-$name.png"
done <"$steps"

xdotool key Escape
wait_for_end "$pid"
echo "$status" >"$work/linux.status"
