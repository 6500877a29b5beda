#!/usr/bin/env bash
# The C demo of examples/c-demo built against the Windows zip's SDK with the
# MinGW-w64 cross compiler, twice, and each build run under Wine on $DISPLAY
# with real X input (xdotool):
#   - as a CMake project in C that finds SpheresViewer through
#     CMAKE_PREFIX_PATH, with the repository's MinGW-w64 toolchain file;
#   - with the cross compiler and pkg-config alone, which sees nothing but
#     the SDK's own modules (PKG_CONFIG_LIBDIR).
# Each build must import only Windows system DLLs.  Run, its window must be
# 300 x 300 and show what the Linux build shows, in the same places, and
# its labels where their anchors project (tests/support/torus_labels.sh); then a SHIFT drag, x five times, the demo's own menu on the
# middle button and "Quitter" on the right one: the quit hook prints the
# camera it was left with, and the demo ends with status 0.
#
#   c_demo_test.sh SDK_DIR TOOLCHAIN_FILE SOURCE_DIR LINUX_DEMO WORK_DIR
# (wine on PATH; LINUX_DEMO: the same demo built for Linux)
set -euo pipefail
sdk=$1 toolchain=$2 source=$3 linux_demo=$4 work=$5
demo=$source/examples/c-demo
here=$(cd "$(dirname "$0")" && pwd)
source "$here/pictures.sh"
source "$here/input.sh"
source "$here/checks.sh"
source "$here/../support/torus_labels.sh"
fresh_work_dir "$work"

cmake -S "$demo" -B "$work/cmake" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$sdk" \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" -DCMAKE_BUILD_TYPE=Release \
  >"$work/cmake-configure.log" 2>&1 || { cat "$work/cmake-configure.log"; exit 1; }
cmake --build "$work/cmake" >"$work/cmake-build.log" 2>&1 ||
  { cat "$work/cmake-build.log"; exit 1; }

# shellcheck disable=SC2046  # pkg-config prints several words on purpose
env -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" \
  bash -c 'x86_64-w64-mingw32-gcc -std=c99 -Wall -Wextra -Werror -o "$1" "$2" \
    $(pkg-config --cflags --libs --static spheres-viewer)' - "$work/torus-pkg-config.exe" \
  "$demo/torus.c" || { echo "the C demo does not build with pkg-config and the SDK"; exit 1; }

run_demo() {  # executable
  local name window
  name=$(basename "$1" .exe)
  wine "$1" >"$work/$name.out" 2>"$work/$name.err" &
  local pid=$!
  window=$(find_window Torus)
  [[ -n $window ]] || { kill "$pid"; fail "$name opened no window"; return; }
  window_origin "$window"
  [[ "$WIDTH $HEIGHT" == "300 300" ]] || fail "$name: the window is $WIDTH x $HEIGHT, not 300 x 300"
  pointer 150 250
  xdotool click 1  # the keyboard focus; a plain click does nothing
  still_picture "$window" "$work/$name.png"
  check_torus_labels "$work/$name.png" "$name"
  local differences
  differences=$(background_mismatch "$work/linux.png" "$work/$name.png" 26 26 51)
  ((differences <= 20)) ||
    fail "$name: what is drawn differs from the Linux build's picture in $differences pixels"

  pointer 150 150  # SHIFT drag 30 pixels to the right: 30 degrees about Y
  xdotool keydown shift mousedown 1
  glide 150 150 180 150
  xdotool mouseup 1 keyup shift
  local i
  for ((i = 0; i < 5; i++)); do xdotool key x; done  # 10 degrees about X
  choose_from_menu 2 100 100 || fail "$name: the middle button opened no menu"
  choose_from_menu 3 100 100 || fail "$name: the right button opened no menu"
  wait_for_end "$pid"
  [[ $status == 0 ]] || fail "$name: \"Quitter\" ended it with status $status"
  local expected="camera 0 30 0 orientation 10 0 0 zoom 1 pan 0 0 wireframe 1"
  [[ $(tr -d '\r' <"$work/$name.out") == "$expected" ]] ||
    fail "$name printed '$(cat "$work/$name.out")', expected '$expected'"
}

# The Linux build's first picture, with the same click before it.  Only the
# shapes are compared (background_mismatch): the label's colour is not its
# glColor but the lit colour of its raster position, which depends on the
# material the previous frame left, and so on how many frames were drawn:
# Wine draws the window more often than X alone.
"$linux_demo" >"$work/linux.out" 2>"$work/linux.err" &
pid=$!
window=$(find_window Torus)
[[ -n $window ]] || { kill "$pid"; echo "FAIL: the Linux demo opened no window"; exit 1; }
window_origin "$window"
pointer 150 250
xdotool click 1
still_picture "$window" "$work/linux.png"
xdotool key Escape
wait_for_end "$pid"
check_torus_labels "$work/linux.png" linux

for exe in "$work/cmake/torus.exe" "$work/torus-pkg-config.exe"; do
  only_system_dlls "$exe" || fail "$(basename "$exe") imports more than Windows system DLLs"
  run_demo "$exe"
done
end_checks
echo "The C demo built against the SDK with CMake and with pkg-config: each ran under Wine" \
  "with its labels on their anchors, took the drag, the keys and both menus, and ended with 0."
