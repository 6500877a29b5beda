#!/usr/bin/env bash
# Counts the instructions of whole frames with callgrind: for each n given
# (default 10 100) and each method of frame_rate_bench, the instructions per
# frame, and for the program's own frame the share spent in drawSphere and in
# the program's own code, and the instructions of the axes and of one label.
# Machine load does not change these counts.
# llvmpipe runs with LP_NUM_THREADS=0, so that its rasterizer works inside
# the frame's own calls instead of in threads of its own.  Slow: several
# minutes for each n.  Usage: profile-frame.sh [N...]; writes the callgrind
# files and profile.txt to $SPHERES_BUILD_DIR/bench-results (default
# build/bench-results), or to $PROFILE_OUT.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
out=${PROFILE_OUT:-$build/bench-results}
command -v valgrind >/dev/null || {
  echo "valgrind is not installed (apt-get install valgrind)" >&2
  exit 1
}
# Only what is measured: the rest of the tree need not build for this.
"$root/scripts/build.sh" --target frame_rate_bench
source "$root/scripts/xvfb.sh"
start_virtual_display
mkdir -p "$out"
bench=$build/bench/frame_rate_bench
(($#)) || set -- 10 100

# The sum of one column of callgrind_annotate's per-function lines whose
# name matches a pattern.
sum_ir() {  # file pattern [--inclusive=yes]
  callgrind_annotate --auto=no --threshold=100 ${3:-} "$1" 2>/dev/null | grep -E "$2" |
    awk '{gsub(",", "", $1); sum += $1} END {print sum + 0}'
}

for n in "$@"; do
  frames=$((n >= 100 ? 4 : 16))
  for method in ours bare empty glu solid list; do
    file=$out/callgrind.$method.$n
    LP_NUM_THREADS=0 valgrind --tool=callgrind --toggle-collect='benchFrame*' \
      --callgrind-out-file="$file" "$bench" --frames=$frames \
      --benchmark_filter="^$method/$n/" >/dev/null 2>&1
    total=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    per_frame=$((total / frames))
    line="n=$n method=$method instructions_per_frame=$per_frame"
    if [[ $method == ours ]]; then
      own=$(sum_ir "$file" "[ /](scene|viewer)/[a-z_/]+\\.cpp:")
      math=$(sum_ir "$file" "libm\\.so")
      draw=$(sum_ir "$file" "spheres\\.cpp:drawSphere" --inclusive=yes)
      line+=" drawSphere_inclusive=$(awk "BEGIN {printf \"%.1f\", 100 * $draw / $total}")%"
      line+=" own_code_exclusive=$(awk "BEGIN {printf \"%.2f\", 100 * $own / $total}")%"
      line+=" libm=$(awk "BEGIN {printf \"%.2f\", 100 * $math / $total}")%"
      # The axes with their labels, and one label: anchor, text and drawing.
      axes=$(sum_ir "$file" "axes\\.cpp:viewerDrawAxes" --inclusive=yes)
      label=$(sum_ir "$file" "labels\\.cpp:viewer(SetLabelAnchor|PrintLabel)" --inclusive=yes)
      line+=" axes_per_frame=$((axes / frames)) per_label=$((label / (3 * frames)))"
    fi
    echo "$line"
  done
done | tee "$out/profile.txt"
