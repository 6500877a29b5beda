#!/usr/bin/env bash
# Sourced by the benchmarks that time several programs in rounds, one
# "round=R program=P n=N KEY=VALUE..." line a run.
#   in_turn ROUND PROGRAM...      prints the programs in that round's order:
#                                 each goes first in turn, so that none
#                                 always meets the machine as the others
#                                 left it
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

median_of() {  # file key program n
  grep " program=$3 n=$4 " "$1" | tr ' ' '\n' | sed -n "s/^$2=//p" |
    sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
