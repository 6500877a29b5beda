#!/usr/bin/env bash
# The consumer (examples/consumer: a lit teapot on the viewer toolkit, which
# spins at every idle step) in the page against its Linux build under
# softpipe: both go through consumer_steps.txt with their idle held back
# (the Linux program behind tests/web/idle_gate.cpp's gate, the page's
# animation frames held), so that each step's picture is the frame at a known
# spin, and the two must be the same, pixel for pixel.
#
#   consumer_test.sh LINUX_PROGRAM IDLE_GATE_LIBRARY PAGE_DIR WORK_DIR BROWSER...
set -euo pipefail
linux_program=$1 gate_library=$2 page=$3 work=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
steps=$here/consumer_steps.txt
source "$here/../windows/checks.sh"
fresh_work_dir "$work"

GALLIUM_DRIVER=softpipe "$here/linux_session.sh" "$linux_program" "$gate_library" "$steps" \
  "$work" Teapot || fail "the Linux program's session did not finish"
[[ $(cat "$work/linux.status" 2>/dev/null) == 0 ]] ||
  fail "Escape ended the Linux program with status $(cat "$work/linux.status" 2>/dev/null)"
for browser in "$@"; do
  mkdir -p "$work/$browser"
  node "$here/consumer_session.mjs" "$page" "$steps" "$work/$browser" "$browser" ||
    { fail "the page's session in $browser (above)"; continue; }
  previous=
  while IFS='|' read -r step _; do
    read -r name _ <<<"$step"
    [[ -z $name || $name == \#* ]] && continue
    linux=$work/linux-$name.png web=$work/$browser/web-$name.png
    [[ -f $linux && -f $web ]] || { fail "no pictures of '$name'"; continue; }
    # With no window manager and no place asked for, GLUT puts the window
    # at (-1, -1): its first row and column are off the screen, and the
    # Linux picture is the rest, one pixel smaller each way.
    size=$(identify -format '%wx%h' "$linux")
    [[ $size == "$(identify -format '%wx%h' "$web")" ]] ||
      convert "$web" -crop "$size+1+1" +repage "$work/$browser/shown-$name.png"
    [[ -f $work/$browser/shown-$name.png ]] && web=$work/$browser/shown-$name.png
    different=$(compare -metric AE "$linux" "$web" null: 2>&1) || true
    [[ $different == 0 ]] ||
      fail "'$name' in $browser: the page's picture differs from the Linux program's in $different pixels"
    if [[ -n $previous ]]; then
      changed=$(compare -metric AE "$previous" "$web" null: 2>&1) || true
      ((changed > 100)) || fail "'$name' in $browser changed only $changed pixels of the picture"
    fi
    previous=$web
  done <"$steps"
done
end_checks
echo "The consumer's page against its Linux build under softpipe: the same pictures at every step, in $*."
