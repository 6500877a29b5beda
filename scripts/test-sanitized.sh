#!/usr/bin/env bash
# The sanitizer suite: builds the program, the tests and the benchmarks with
# AddressSanitizer, its leak checker and UndefinedBehaviorSanitizer into
# build-sanitize/ (cmake -DSPHERES_SANITIZE=ON, see cmake/Sanitizers.cmake) and
# runs the whole test suite there on a virtual X display of its own.  A
# sanitizer report fails the test whose process made it.  Set
# SPHERES_SANITIZE_BUILD_DIR to build elsewhere, TEST_DISPLAY=:N to use an
# existing display; arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/setup.sh"
SPHERES_BUILD_DIR=$build "$root/scripts/build.sh" -DSPHERES_SANITIZE=ON
source "$root/scripts/xvfb.sh"

if [[ -n "${TEST_DISPLAY:-}" ]]; then
  export DISPLAY=$TEST_DISPLAY
else
  start_virtual_display
fi
echo "Testing the sanitizer build on display $DISPLAY"
cd "$build"
ctest --output-on-failure -j2 "$@"
