#!/usr/bin/env bash
# Makes the fixtures of native/ again: Spheres and the gallery programs of a
# Linux build run for a few seconds each on native softpipe, which takes TGSI
# from the state tracker (use_tgsi) and dumps every vertex and fragment
# shader it is given; split_dumps.py keeps each distinct shader once.
#
#   dump_native.sh BUILD_DIR OUT_DIR [LIBGL_DIR]
#
# With LIBGL_DIR, the programs run on the libGL.so.1 there instead of the
# system's: a native Mesa built by webgl_caps_mesa.sh, whose softpipe, with
# SOFTPIPE_WEBGL_CAPS set, reports the WebGL driver's capabilities (no
# integers, GLSL 1.20, flat shading, alpha test, point size, two-sided colour
# and clip planes left to the state tracker's lowering), so that the shaders
# are the ones the WebGL driver is given (webgl/ holds those; native/ the
# plain softpipe's).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
caps=()
# Preloaded: programs that call GL through glvnd's libOpenGL reach only glvnd
# vendors, and this libGL is none.
[[ -n ${3:-} ]] && caps=(LD_PRELOAD="$(cd "$3" && pwd)/libGL.so.1" LD_LIBRARY_PATH="$(cd "$3" && pwd)"
  SOFTPIPE_WEBGL_CAPS=1)
source "$here/../../../scripts/xvfb.sh"
start_virtual_display
dumps=()
for program in spheres glsl shapes text stencil accum menus timer windows loop core; do
  path=$build/examples/gallery/$program
  [[ $program == spheres ]] && path=$build/spheres
  # From the gallery's folder, where glsl finds its texture.
  (cd "$build/examples/gallery" && env "${caps[@]}" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe \
    SOFTPIPE_DEBUG=vs,fs,use_tgsi timeout 4 "$path" >/dev/null 2>"$out/$program.dump") || true
  dumps+=("$program=$out/$program.dump")
done
"$here/split_dumps.py" "$out" "${dumps[@]}"
