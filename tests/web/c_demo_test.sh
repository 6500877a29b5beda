#!/usr/bin/env bash
# The C demo of examples/c-demo built for the web against the toolkit's web
# SDK, unchanged, twice:
#   - as a CMake project in C (emcmake) that finds SpheresViewer through
#     CMAKE_PREFIX_PATH (and CMAKE_FIND_ROOT_PATH, as emscripten's toolchain
#     looks under its find roots only), its executable a page
#     (CMAKE_EXECUTABLE_SUFFIX_C);
#   - with emcc and pkg-config alone, which sees nothing but the SDK's own
#     modules (PKG_CONFIG_LIBDIR).
# Both without optimisation, as emcc does by default: an optimised link runs
# wasm-opt, minutes on a busy machine, and what is tested is the SDK.
# Each page is run in headless Chromium (c_demo_session.mjs: the title, the
# canvas, a SHIFT drag, x five times, both menus, the camera the quit hook
# prints, the status 0).  Its first picture must show its labels where their
# anchors project, worked out by hand (tests/support/torus_labels.sh), as
# for the Windows build.
#
# What is drawn (the pixels that are not the background) must also be where
# the same demo built for Linux draws it, under softpipe on $DISPLAY: the
# same rasterizer (how many pixels differ in colour is printed; the labels'
# colour is the lit colour of their raster position, which depends on the
# material the previous frame left, and so on how many frames were drawn).
#
#   c_demo_test.sh SDK_DIR SOURCE_DIR LINUX_DEMO WORK_DIR     (emcc on PATH)
set -euo pipefail
sdk=$1 source=$2 linux_demo=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/linux_side.sh"
source "$here/../windows/checks.sh"
source "$here/../support/torus_labels.sh"
fresh_work_dir "$work"
mkdir -p "$work/pkg-config-page"

emcmake cmake -S "$source/examples/c-demo" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$sdk" \
  -DCMAKE_FIND_ROOT_PATH="$sdk" \
  -DCMAKE_EXECUTABLE_SUFFIX_C=.html -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" \
  -DCMAKE_BUILD_TYPE= -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  >"$work/cmake-configure.log" 2>&1 || { cat "$work/cmake-configure.log"; exit 1; }
cmake --build "$work/cmake" >"$work/cmake-build.log" 2>&1 ||
  { cat "$work/cmake-build.log"; echo "FAIL: the C demo does not build with CMake and the SDK"; exit 1; }
# The page is served as the site's index.
mkdir -p "$work/cmake-page"
cp "$work/cmake/torus.html" "$work/cmake-page/index.html"
cp "$work/cmake/torus.js" "$work/cmake/torus.wasm" "$work/cmake-page/"

# shellcheck disable=SC2046  # pkg-config prints several words on purpose
env -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" \
  bash -c 'emcc -std=c99 -Wall -Wextra -Werror -o "$1" "$2" \
    $(pkg-config --cflags --libs --static spheres-viewer)' - "$work/pkg-config-page/index.html" \
  "$source/examples/c-demo/torus.c" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAIL: the C demo does not build with emcc, pkg-config and the SDK"; exit 1; }

for build in cmake pkg-config; do
  mkdir -p "$work/$build-run"
  node "$here/c_demo_session.mjs" "$work/$build-page" "$work/$build-run" ||
    fail "the demo's page built with $build (above)"
done

# The Linux build's first picture, with a plain click before it as the page
# has none.
if start_program Torus "$work/linux" env GALLIUM_DRIVER=softpipe "$linux_demo"; then
  pointer 150 250
  still_picture "$window" "$work/linux.png"
  xdotool key Escape
  wait_for_end "$pid"
else
  fail "the Linux demo opened no window"
fi

for picture in "$work"/{cmake,pkg-config}-run/torus.png "$work/linux.png"; do
  [[ -f $picture ]] || continue
  build=$(basename "$(dirname "$picture")")
  [[ $picture == */linux.png ]] && build=Linux
  check_torus_labels "$picture" "$build"
done
for build in cmake pkg-config; do
  page=$work/$build-run/torus.png
  [[ -f $page && -f $work/linux.png ]] || continue
  shapes=$(background_mismatch "$work/linux.png" "$page" 26 26 51)
  colours=$(compare -metric AE "$work/linux.png" "$page" null: 2>&1) || true
  echo "the C demo's page ($build) against the Linux build under softpipe: $shapes pixels" \
    "differ in shape, $colours in any channel"
  ((shapes == 0)) ||
    fail "$build: what the page draws differs from the Linux build's picture in $shapes pixels"
done
end_checks
echo "The C demo built against the web SDK with CMake and with pkg-config: its labels on their anchors, the" \
  "drag, the keys and both menus, the camera it printed, and the end with status 0."
