#!/usr/bin/env bash
# The whole program against a labelless program of its own: the real
# `spheres` process and bench/glu_spheres (four gluSphere spheres in the same
# window and render state, no axes, no labels), each with
# bench/program_probe.cpp loaded, which counts frames at the buffer swap.  The
# two alternate at every n, the one that goes first alternating from round to
# round, so that a change of machine load hits both alike; each result line
# carries /proc/loadavg as it was when the run ended.
#
#   bench-programs.sh [OUT_DIR [ROUNDS]]     default build/bench-results, 5
#
# With SPHERES_BASELINE set to another build of the program (an older
# `spheres` binary), that one takes its turn in every round too, as
# program=baseline, so that a change is measured before and after under the
# same load.
#
# Expects the programs and the probe built in $SPHERES_BUILD_DIR (default
# build/) and DISPLAY set (scripts/bench.sh does both).  Writes
# programs-runs.txt (every run) and programs.txt (medians and ratios).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/bench_rounds.sh"
build=${SPHERES_BUILD_DIR:-$root/build}
out=${1:-$build/bench-results}
rounds=${2:-5}
probe=$build/bench/libprogram_probe.so
subdivisions=(3 10 30 100 200)
mkdir -p "$out"

run() {  # program n
  local frames command
  frames=$(($2 >= 200 ? 60 : $2 >= 100 ? 120 : $2 >= 30 ? 600 : 1500))
  if [[ $1 == spheres ]]; then
    command=("$build/spheres")
  elif [[ $1 == baseline ]]; then
    command=("$SPHERES_BASELINE")
  else
    command=("$build/bench/glu_spheres" "$2")
  fi
  local report
  report=$(SPHERES_PROBE_N=$2 SPHERES_PROBE_WARMUP=20 SPHERES_PROBE_FRAMES=$frames \
    LD_PRELOAD=$probe "${command[@]}" 2>&1 | sed -n 's/^probe: n=[0-9]* untuned=[0-9]* //p')
  echo "program=$1 n=$2 $report load=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' /)"
}

programs=(spheres glu_spheres)
[[ -n ${SPHERES_BASELINE:-} ]] && programs+=(baseline)
in_rounds "$rounds" "${subdivisions[*]}" run "${programs[@]}" | tee "$out/programs-runs.txt"

median() {  # program n
  median_of "$out/programs-runs.txt" fps "$1" "$2"
}
# Per round, the ratio of the two runs next to each other: the load they saw
# was nearly the same.
ratios() {  # n [program]
  awk -v n="$1" -v p="${2:-spheres}" '$0 ~ " n=" n " " {
      for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
      fps[f["round"], f["program"]] = f["fps"]; seen[f["round"]] = 1 }
    END { for (r in seen) if (fps[r, "glu_spheres"] > 0)
            printf "%.2f\n", fps[r, p] / fps[r, "glu_spheres"] }' \
    "$out/programs-runs.txt" | sort -g | paste -sd' '
}
{
  echo "program n fps glu_spheres_fps ratio_of_medians median_ratio ratios_per_round_sorted" \
    "(medians of $rounds rounds)"
  for program in "${programs[@]}"; do
    [[ $program == glu_spheres ]] && continue
    for n in "${subdivisions[@]}"; do
      a=$(median "$program" "$n")
      b=$(median glu_spheres "$n")
      r=$(ratios "$n" "$program")
      m=$(tr ' ' '\n' <<<"$r" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
      echo "$program $n $a $b $(awk "BEGIN {printf \"%.2f\", $a / $b}") $m $r"
    done
  done
} | tee "$out/programs.txt"
