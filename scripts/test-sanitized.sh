#!/usr/bin/env bash
# The sanitizer suite: the test command (scripts/test.sh) with the program,
# the tests and the benchmarks built with AddressSanitizer, its leak checker
# and UndefinedBehaviorSanitizer into build-sanitize/ (cmake
# -DSPHERES_SANITIZE=ON, see cmake/Sanitizers.cmake), run on a virtual X
# display of its own.  A sanitizer report fails the test whose process made
# it.  Set SPHERES_SANITIZE_BUILD_DIR to build elsewhere, TEST_DISPLAY=:N to
# use an existing display; arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
SPHERES_BUILD_DIR=${SPHERES_SANITIZE_BUILD_DIR:-$root/build-sanitize} \
  SPHERES_CMAKE_OPTIONS=-DSPHERES_SANITIZE=ON exec "$root/scripts/test.sh" "$@"
