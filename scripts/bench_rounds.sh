#!/usr/bin/env bash
# Sourced by the benchmarks that time several programs in rounds, one
# "round=R program=P n=N KEY=VALUE..." line a run.
#   in_turn ROUND PROGRAM...      prints the programs in that round's order:
#                                 each goes first in turn, so that none
#                                 always meets the machine as the others
#                                 left it
#   in_rounds ROUNDS "N..." RUN PROGRAM...
#                                 the runs themselves: ROUNDS rounds, in each
#                                 at every N the programs in_turn, each run as
#                                 RUN PROGRAM N; prints "round=R " and what
#                                 RUN prints, a line a run
#   median_of FILE KEY PROGRAM N  the median of KEY's values in FILE's runs
#                                 of PROGRAM at N (the lower of two)
in_turn() {  # round program...
  local round=$1 k
  shift
  local programs=("$@")
  for ((k = 0; k < ${#programs[@]}; k++)); do
    echo "${programs[(k + round) % ${#programs[@]}]}"
  done
}

in_rounds() {  # rounds "n..." run program...
  local rounds=$1 run=$3 round n program
  local subdivisions
  read -ra subdivisions <<<"$2"
  shift 3
  for ((round = 1; round <= rounds; round++)); do
    for n in "${subdivisions[@]}"; do
      for program in $(in_turn "$round" "$@"); do
        echo "round=$round $("$run" "$program" "$n")"
      done
    done
  done
}

median_of() {  # file key program n
  grep " program=$3 n=$4 " "$1" | tr ' ' '\n' | sed -n "s/^$2=//p" |
    sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
