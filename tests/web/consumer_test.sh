#!/usr/bin/env bash
# The consumer (examples/consumer: a lit teapot on the viewer toolkit, which
# spins at every idle step) in the page against its Linux build under
# softpipe: both go through consumer_steps.txt with their idle held back
# (the Linux program behind tests/web/idle_gate.cpp's gate, the page's
# animation frames held), so that each step's picture is the frame at a known
# spin, and the two must be the same, pixel for pixel.
#
# As gpu-chromium or gpu-firefox, the page runs on the GPU path (?gl=gpu, in
# a browser with WebGL) and is compared with the Linux build under llvmpipe:
# at most GPU_UNLIKE pixels of either picture may have no like within a
# pixel in the other (tests/web/gpu_pictures.py), and each step's picture
# must be unlike the step before's Linux picture beyond that bound.
#
#   consumer_test.sh LINUX_PROGRAM IDLE_GATE_LIBRARY PAGE_DIR WORK_DIR BROWSER...
set -euo pipefail
linux_program=$1 gate_library=$2 page=$3 work=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
steps=$here/consumer_steps.txt
source "$here/../windows/checks.sh"
fresh_work_dir "$work"

# The bound on the GPU path, in pixels of either picture with no like
# within a pixel in the other (8 units a channel): at most 29 seen in
# Chromium on SwiftShader, 18 in Firefox on llvmpipe (docs/testing.md).
GPU_UNLIKE=${GPU_UNLIKE:-60}
unlike() {  # reference picture: gpu_pictures.py's count of pixels unlike
  /usr/bin/python3 "$here/gpu_pictures.py" "$1" "$2" | sed -nE 's/.*unlike=([0-9]+).*/\1/p'
}
linux_side() {  # driver work_dir
  GALLIUM_DRIVER=$1 "$here/linux_session.sh" "$linux_program" "$gate_library" "$steps" "$2" Teapot ||
    fail "the Linux program's session on $1 did not finish"
  [[ $(cat "$2/linux.status" 2>/dev/null) == 0 ]] ||
    fail "Escape ended the Linux program on $1 with status $(cat "$2/linux.status" 2>/dev/null)"
}
[[ " $* " == *" chromium "* || " $* " == *" firefox "* ]] && linux_side softpipe "$work"
# On llvmpipe while the pages play their steps (the browsers are headless:
# X's pointer and keyboard are the Linux side's alone); its pictures are
# waited for before the first page on the GPU path is compared.
llvmpipe_pid=
if [[ " $*" == *" gpu-"* ]]; then
  linux_side llvmpipe "$work/llvmpipe" >"$work/llvmpipe.log" 2>&1 &
  llvmpipe_pid=$!
fi
for browser in "$@"; do
  mkdir -p "$work/$browser"
  linux_dir=$work
  if [[ $browser == gpu-* ]]; then
    linux_dir=$work/llvmpipe
  fi
  node "$here/consumer_session.mjs" "$page" "$steps" "$work/$browser" "$browser" ||
    { fail "the page's session in $browser (above)"; continue; }
  if [[ $browser == gpu-* && -n $llvmpipe_pid ]]; then
    wait "$llvmpipe_pid" || true
    llvmpipe_pid=
    # The Linux side's own failures, which its subshell could not count.
    grep '^FAIL' "$work/llvmpipe.log" >&2 && fail "the Linux program on llvmpipe (above)"
  fi
  previous='' previous_linux='' most=0
  while IFS='|' read -r step _; do
    read -r name _ <<<"$step"
    [[ -z $name || $name == \#* ]] && continue
    linux=$linux_dir/linux-$name.png web=$work/$browser/web-$name.png
    [[ -f $linux && -f $web ]] || { fail "no pictures of '$name'"; continue; }
    # With no window manager and no place asked for, GLUT puts the window
    # at (-1, -1): its first row and column are off the screen, and the
    # Linux picture is the rest, one pixel smaller each way.
    size=$(identify -format '%wx%h' "$linux")
    [[ $size == "$(identify -format '%wx%h' "$web")" ]] ||
      convert "$web" -crop "$size+1+1" +repage "$work/$browser/shown-$name.png"
    [[ -f $work/$browser/shown-$name.png ]] && web=$work/$browser/shown-$name.png
    if [[ $browser == gpu-* ]]; then
      count=$(unlike "$linux" "$web")
      echo "'$name' in $browser: $count pixels with no like within a pixel in llvmpipe's"
      ((count > most)) && most=$count
      ((count <= GPU_UNLIKE)) ||
        fail "'$name' in $browser: $count pixels with no like within a pixel in llvmpipe's (at most $GPU_UNLIKE)"
      if [[ -n $previous_linux ]] && (($(unlike "$previous_linux" "$linux") > 2 * GPU_UNLIKE)); then
        (($(unlike "$previous_linux" "$web") > GPU_UNLIKE)) ||
          fail "'$name' in $browser passes against the step before's picture too: the bound does not tell the steps apart"
      fi
      previous_linux=$linux
    else
      different=$(compare -metric AE "$linux" "$web" null: 2>&1) || true
      [[ $different == 0 ]] ||
        fail "'$name' in $browser: the page's picture differs from the Linux program's in $different pixels"
    fi
    if [[ -n $previous ]]; then
      changed=$(compare -metric AE "$previous" "$web" null: 2>&1) || true
      ((changed > 100)) || fail "'$name' in $browser changed only $changed pixels of the picture"
    fi
    previous=$web
  done <"$steps"
  [[ $browser == gpu-* ]] && echo "$browser: every step within $GPU_UNLIKE pixels of llvmpipe's (at most $most)"
done
[[ -z $llvmpipe_pid ]] || wait "$llvmpipe_pid" || true
end_checks
echo "The consumer's page against its Linux build (softpipe byte for byte, the GPU path within a bound), in $*."
