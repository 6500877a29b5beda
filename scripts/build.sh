#!/usr/bin/env bash
# Configures and builds Spheres into $SPHERES_BUILD_DIR (default build/):
# every target (the program, the toolkit, the tests and the benchmarks), or
# only those named with --target.  Other arguments go to the configure step,
# e.g. build.sh --target spheres -DCMAKE_BUILD_TYPE=Debug.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
targets=()
options=()
while (($#)); do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
