#!/usr/bin/env bash
# The toolkit as a Windows DLL: built with BUILD_SHARED_LIBS=ON by the
# MinGW-w64 cross compiler against freeglut's own DLL (a static freeglut
# inside the toolkit's DLL would keep a GLUT state apart from the program's),
# installed, and used by the C demo of examples/c-demo through the installed
# CMake package.  The DLL must export exactly the names the shared library
# exports on Linux, and come with its import library; the demo must import
# it, and, run under Wine on $DISPLAY with the DLLs beside it, take three x
# keys and Escape and print the orientation they left, with status 0.
#
#   dll_test.sh FREEGLUT_SOURCE TOOLCHAIN_FILE SOURCE_DIR WORK_DIR   (wine on PATH)
set -euo pipefail
freeglut_source=$1 toolchain=$2 source=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/input.sh"
source "$here/checks.sh"
mkdir -p "$work"

cross_build() {  # name source_dir build_dir options...
  local name=$1 from=$2 build=$3
  shift 3
  cmake -S "$from" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    "$@" >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
  cmake --build "$build" -j2 >"$build.build.log" 2>&1 || { tail -40 "$build.build.log"; exit 1; }
  cmake --install "$build" --prefix "$work/prefix" >/dev/null ||
    { echo "$name does not install"; exit 1; }
}

# freeglut as a DLL, once: what is built is reused.
if [[ ! -f $work/prefix/bin/libglut.dll ]]; then
  cross_build freeglut "$freeglut_source" "$work/freeglut" -DFREEGLUT_BUILD_SHARED_LIBS=ON \
    -DFREEGLUT_BUILD_STATIC_LIBS=OFF -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=ON
fi
# The toolkit alone, as a DLL: added as a subdirectory of a project of its
# own, it builds nothing else, and installs as the toolkit's packages do.
mkdir -p "$work/toolkit-only"
cat >"$work/toolkit-only/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(toolkit_only LANGUAGES C CXX)
add_subdirectory("$source" spheres)
CMAKE
cross_build toolkit "$work/toolkit-only" "$work/viewer" -DBUILD_SHARED_LIBS=ON \
  -DCMAKE_PREFIX_PATH="$work/prefix" --fresh
dll=$work/prefix/bin/libspheres-viewer.dll
[[ -f $dll ]] || { echo "FAIL: BUILD_SHARED_LIBS=ON made no libspheres-viewer.dll"; exit 1; }
[[ -f $work/prefix/lib/libspheres-viewer.dll.a ]] || fail "no import library libspheres-viewer.dll.a"

# Its export table against the names the Linux shared library exports.
expected=$(awk '!/^#/ && NF == 2 && $2 != "static" { print $1 }' \
  "$source/tests/package/exported_symbols.txt" | sort)
exported=$(x86_64-w64-mingw32-objdump -p "$dll" |
  awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && /^\t\[/ { print $NF } table && !/^\t\[/ { table = 0 }' |
  sort)
[[ -n $exported ]] || fail "libspheres-viewer.dll exports nothing"
if [[ $exported != "$expected" ]]; then
  fail "the DLL's exports differ from the list:" \
    "$(diff <(echo "$expected") <(echo "$exported") | grep '^[<>]' | tr '\n' ' ')"
fi

# The demo through the installed CMake package, which gives the DLL.
cmake -S "$source/examples/c-demo" -B "$work/demo" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release -DSpheresViewer_SHARED_LIBS=ON \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" --fresh >"$work/demo.configure.log" 2>&1 ||
  { cat "$work/demo.configure.log"; exit 1; }
cmake --build "$work/demo" >"$work/demo.build.log" 2>&1 || { cat "$work/demo.build.log"; exit 1; }
exe=$work/demo/torus.exe
# Read whole before the match: grep -q would stop reading at the first match,
# and the writer's broken pipe fail the pipeline.
imports=$(imported_dlls "$exe")
grep -qx libspheres-viewer.dll <<<"$imports" || fail "torus.exe does not import libspheres-viewer.dll"
cp "$dll" "$work/prefix/bin/libglut.dll" "$work/demo/"

wine "$exe" >"$work/torus.out" 2>"$work/torus.err" &
pid=$!
window=$(find_window Torus)
[[ -n $window ]] || { kill "$pid"; fail "torus.exe on the DLL opened no window"; end_checks; }
window_origin "$window"
pointer 150 250
xdotool click 1  # the keyboard focus; a plain click does nothing
sleep 0.5
xdotool key x x x
sleep 0.3
xdotool key Escape
wait_for_end "$pid"
[[ $status == 0 ]] || fail "Escape ended torus.exe on the DLL with status $status"
expected_line="camera 0 0 0 orientation 6 0 0 zoom 1 pan 0 0 wireframe 0"
[[ $(tr -d '\r' <"$work/torus.out") == "$expected_line" ]] ||
  fail "torus.exe on the DLL printed '$(cat "$work/torus.out")', expected '$expected_line'"
end_checks
echo "The toolkit as a DLL: its exports are the listed names, and the C demo linked through" \
  "the CMake package ran on it under Wine and ended with 0."
