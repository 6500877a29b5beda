#!/usr/bin/env bash
# The toolkit seen from a demo written in C (examples/c-demo): installed into
# a scratch prefix, the demo is built three ways, each with the C compiler
# alone,
#   - as a CMake project in C against the installed SpheresViewer package,
#   - with plain cc and `pkg-config --cflags --libs spheres-viewer`,
#   - as a CMake project that adds the toolkit's source tree with
#     add_subdirectory and links SpheresViewer::viewer,
# and each build is run on DISPLAY with real X input (xdotool): a SHIFT drag,
# keys, the demo's own menu on the middle button and "Quitter" on the right
# one.  The demo's quit hook prints the camera it was left with; the test
# checks that line and the exit status 0.
#
# Given the root into which the Debian packages were unpacked (debian_test.sh),
# it also builds the demo against them: with pkg-config's spheres-viewer,
# which must link libspheres-viewer.so.1, and that build runs the same way,
# loading the packaged library; with spheres-viewer-static and with CMake
# asked for the static library, which must not.
#
#   c_demo_test.sh CMAKE CC LINK_FLAGS BUILD_DIR SOURCE_DIR WORK_DIR [DEBIAN_ROOT]
set -euo pipefail
cmake=$1 cc=$2 link_flags=$3 build=$4 source=$5 work=$6 debian_root=${7:-}
demo=$source/examples/c-demo
prefix=$work/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup.sh installs it)"

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

# 1. CMake, a project in C only, against the installed package.
"$cmake" -S "$demo" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/cmake-configure.log" ||
  { cat "$work/cmake-configure.log"; fail "the C demo does not configure"; }
"$cmake" --build "$work/cmake" >"$work/cmake-build.log" ||
  { cat "$work/cmake-build.log"; fail "the C demo does not build with CMake"; }
grep -q "CMAKE_CXX_COMPILER" "$work/cmake/CMakeCache.txt" &&
  fail "the C project enabled a C++ compiler"

# 2. Plain cc with pkg-config, which must find the prefix from where the
# module lies.
pc_dir=$(dirname "$(find "$prefix" -name spheres-viewer.pc | head -1)")
[[ -f $pc_dir/spheres-viewer.pc ]] || fail "no spheres-viewer.pc installed in $prefix"
export PKG_CONFIG_PATH=$pc_dir
[[ $(realpath "$(pkg-config --variable=prefix spheres-viewer)") == "$(realpath "$prefix")" ]] ||
  fail "pkg-config places the prefix at $(pkg-config --variable=prefix spheres-viewer)"
# shellcheck disable=SC2046  # pkg-config prints several words on purpose
"$cc" -std=c99 -Wall -Wextra -Werror -o "$work/torus-pkg-config" "$demo/torus.c" \
  $(pkg-config --cflags --libs spheres-viewer) $link_flags ||
  fail "the C demo does not build with cc and pkg-config"

# 3. add_subdirectory of the toolkit's source tree.
mkdir -p "$work/subdirectory-project"
cat >"$work/subdirectory-project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(torus_with_sources LANGUAGES C)
add_subdirectory("$source" spheres)
add_executable(torus "$demo/torus.c")
target_link_libraries(torus PRIVATE SpheresViewer::viewer)
EOF
"$cmake" -S "$work/subdirectory-project" -B "$work/subdirectory" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >"$work/subdirectory-configure.log" ||
  { cat "$work/subdirectory-configure.log"; fail "the add_subdirectory project does not configure"; }
"$cmake" --build "$work/subdirectory" --target torus -j2 >"$work/subdirectory-build.log" ||
  { cat "$work/subdirectory-build.log"; fail "the add_subdirectory project does not build"; }
[[ -e $work/subdirectory/spheres/spheres ]] &&
  fail "adding the toolkit's directory built the Spheres program too"
[[ -e $work/subdirectory/CPackConfig.cmake ]] &&
  fail "adding the toolkit's directory took over the project's packaging"

# Runs one build: camera, keys and both menus through real X input.
source "$source/tests/support/xdotool_input.sh"

# Opens the menu of an X button with a click at (x, y), waits for it, and
# clicks the middle of its one entry.
choose_from_menu() {  # button x y
  pointer "$2" "$3"
  xdotool click "$1"
  local menu i
  menu=$(find_window 'freeglut menu')
  [[ -n $menu ]] || fail "button $1 opened no menu"
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  glide "$2" "$3" $((X - origin_x + WIDTH / 2)) $((Y - origin_y + HEIGHT / 2))
  xdotool click 1
  # The next click goes where this menu was: wait until the demo has closed it.
  for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --name '^freeglut menu$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the menu of button $1 stayed open after its entry was clicked"
}
run_demo() {  # executable
  local out=$work/$(basename "$1").out window i
  "$1" >"$out" 2>"$out.err" &
  local pid=$!
  window=$(find_window Torus)
  [[ -n $window ]] || { kill "$pid" 2>/dev/null; fail "$1 opened no window"; }
  window_origin "$window"
  sleep 0.5

  # SHIFT drag 30 pixels to the right: 30 degrees about Y.
  pointer 150 150
  xdotool keydown shift mousedown 1
  glide 150 150 180 150
  xdotool mouseup 1 keyup shift
  # x five times: 10 degrees about X; the demo's own w is left to its menu.
  for ((i = 0; i < 5; i++)); do xdotool key x; done
  choose_from_menu 2 100 100  # the demo's menu: wire or solid
  choose_from_menu 3 100 100  # the toolkit's: Quitter, through the demo's hook

  wait_for_end "$pid"
  [[ $status != none ]] || fail "$1 did not end on Quitter"
  [[ $status == 0 ]] || { cat "$out.err"; fail "$1 exited with status $status"; }
  local expected="camera 0 30 0 orientation 10 0 0 zoom 1 pan 0 0 wireframe 1"
  [[ $(cat "$out") == "$expected" ]] ||
    fail "$1 printed '$(cat "$out")', expected '$expected'"
}

run_demo "$work/cmake/torus"
run_demo "$work/torus-pkg-config"
run_demo "$work/subdirectory/torus"
echo "The C demo built with CMake, with pkg-config and with add_subdirectory, and each build" \
  "took the camera drag, the keys, both menus and the quit hook."
[[ -n $debian_root ]] || exit 0

# 4. The unpacked Debian packages, with both libraries in one directory.
needed() { objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'; }
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$debian_root/usr/lib" -name spheres-viewer.pc | head -1)")
libdir=$(realpath "$(pkg-config --variable=libdir spheres-viewer)")
[[ -f $libdir/libspheres-viewer.so.1 ]] || fail "no libspheres-viewer.so.1 in $debian_root"
# shellcheck disable=SC2046  # pkg-config prints several words on purpose
"$cc" -std=c99 -Wall -Wextra -Werror -o "$work/torus-debian" "$demo/torus.c" \
  $(pkg-config --cflags --libs spheres-viewer) $link_flags ||
  fail "the C demo does not build with pkg-config against the Debian packages"
needed "$work/torus-debian" | grep -qx libspheres-viewer.so.1 ||
  fail "the C demo built with spheres-viewer does not load libspheres-viewer.so.1"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Wextra -Werror -o "$work/torus-debian-static" "$demo/torus.c" \
  $(pkg-config --cflags --libs spheres-viewer-static) $link_flags ||
  fail "the C demo does not build with spheres-viewer-static against the Debian packages"
needed "$work/torus-debian-static" | grep -q '^libspheres-viewer' &&
  fail "the C demo built with spheres-viewer-static loads the shared library"
"$cmake" -S "$demo" -B "$work/cmake-static" -DCMAKE_PREFIX_PATH="$debian_root/usr" \
  -DSpheresViewer_SHARED_LIBS=OFF -DCMAKE_C_COMPILER="$cc" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/cmake-static-configure.log" ||
  { cat "$work/cmake-static-configure.log"; fail "the C demo does not configure for the static library"; }
"$cmake" --build "$work/cmake-static" >"$work/cmake-static-build.log" ||
  { cat "$work/cmake-static-build.log"; fail "the C demo does not build with the static library"; }
needed "$work/cmake-static/torus" | grep -q '^libspheres-viewer' &&
  fail "the C demo built with SpheresViewer_SHARED_LIBS=OFF loads the shared library"
export LD_LIBRARY_PATH=$libdir
[[ $(ldd "$work/torus-debian" | awk '$1 == "libspheres-viewer.so.1" {print $3}') == "$libdir"/* ]] ||
  fail "the C demo does not load libspheres-viewer.so.1 from $libdir"
run_demo "$work/torus-debian"
echo "Against the Debian packages, the C demo links libspheres-viewer.so.1 through pkg-config and" \
  "runs on it, and links the static library when asked for it."
