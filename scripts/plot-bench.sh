#!/usr/bin/env bash
# Plots frames per second against the number of subdivisions n for the
# program's frame and its peers, from the summaries that scripts/bench.sh
# writes.  Usage: plot-bench.sh RESULTS_DIR [OUT.png]
# (default RESULTS_DIR/frame-rate.png).  Needs gnuplot (gnuplot-nox).
set -euo pipefail
dir=${1:?usage: plot-bench.sh RESULTS_DIR [OUT.png]}
png=${2:-$dir/frame-rate.png}
tuned=$dir/frame-rate-tuned.csv
untuned=$dir/frame-rate-allocator.csv
[[ -f $tuned ]] || { echo "no $tuned: run scripts/bench.sh first" >&2; exit 1; }
if ! command -v gnuplot >/dev/null; then
  echo "gnuplot is not installed (apt-get install gnuplot-nox): no plot" >&2
  exit 1
fi

# The real program and the labelless gluSphere program, each in a process of
# its own (scripts/bench-programs.sh), when they were measured.
programs=$dir/programs.txt
programs_csv=$(mktemp)
trap 'rm -f "$programs_csv"' EXIT
programs_plot=""
if [[ -f $programs ]]; then
  awk 'BEGIN {print "n,spheres,glu_spheres"} $1 == "spheres" {print $2 "," $3 "," $4}' \
    "$programs" >"$programs_csv"
  programs_plot=", '$programs_csv' using 1:2 with linespoints dt 3 lw 2 pt 7 lc rgb '#17becf' title 'the spheres program, own process', \
     '$programs_csv' using 1:3 with linespoints dt 3 lw 2 pt 9 lc rgb '#bcbd22' title 'labelless gluSphere program, own process'"
fi

untuned_plot=""
[[ -f $untuned ]] && untuned_plot=", '$untuned' using 1:3 with linespoints dt 2 lw 2 pt 6 lc rgb '#1f77b4' title 'ours, allocator untuned'"

gnuplot <<EOF
set terminal pngcairo size 760,520 font ",11"
set output '$png'
set datafile separator ','
set key autotitle columnhead
set title 'Spheres, 250 x 250 window, Mesa llvmpipe: whole frames per second'
set xlabel 'subdivisions n (stacks = slices)'
set ylabel 'frames per second'
set logscale xy
set xtics (3, 10, 30, 100, 200)
set grid xtics ytics mytics
set key left bottom box opaque
set xrange [2.5:240]
plot '$tuned' using 1:2 with linespoints lw 3 pt 7 lc rgb '#1f77b4' title 'ours (display)', \
     '$tuned' using 1:3 with linespoints lw 2 pt 5 lc rgb '#7f7f7f' title 'empty (clear + swap)', \
     '$tuned' using 1:4 with linespoints lw 2 pt 9 lc rgb '#ff7f0e' title 'glu (gluSphere)', \
     '$tuned' using 1:5 with linespoints lw 2 pt 11 lc rgb '#2ca02c' title 'solid (glutSolidSphere)', \
     '$tuned' using 1:6 with linespoints lw 2 pt 13 lc rgb '#d62728' title 'list (display list)', \
     '$tuned' using 1:12 with linespoints lw 2 pt 4 lc rgb '#9467bd' title 'bare (no axes, no labels)' \
     $untuned_plot $programs_plot
EOF
echo "Wrote $png"
