#!/usr/bin/env bash
# Makes the fixtures of native/ again: Spheres and the gallery programs of a
# Linux build run for a few seconds each on native softpipe, which takes TGSI
# from the state tracker (use_tgsi) and dumps every vertex and fragment
# shader it is given; split_dumps.py keeps each distinct shader once.
#
#   dump_native.sh BUILD_DIR OUT_DIR      (then compare OUT_DIR with native/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
source "$here/../../../scripts/xvfb.sh"
start_virtual_display
mkdir -p "$out"
dumps=()
for program in spheres glsl shapes text stencil accum menus timer windows loop core; do
  path=$build/examples/gallery/$program
  [[ $program == spheres ]] && path=$build/spheres
  # From the gallery's folder, where glsl finds its texture.
  (cd "$build/examples/gallery" && LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe \
    SOFTPIPE_DEBUG=vs,fs,use_tgsi timeout 4 "$path" >/dev/null 2>"$out/$program.dump") || true
  dumps+=("$program=$out/$program.dump")
done
"$here/split_dumps.py" "$out" "${dumps[@]}"
