#!/usr/bin/env bash
# The README's test command: installs what is missing, builds everything into
# $SPHERES_BUILD_DIR (default build/, the tree the run command builds the
# program in), and runs the whole test suite on a virtual X display of its own
# (Xvfb) per core, which it stops afterwards: the tests that open a window run
# one per display at a time, side by side.  Set TEST_DISPLAY=:N to use an
# existing display instead; the tests move its pointer and type on its
# keyboard.
# SPHERES_CMAKE_OPTIONS adds options to the configure step.  Arguments go to
# ctest, e.g. test.sh -R Mouse.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
read -ra options <<<"${SPHERES_CMAKE_OPTIONS:-}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "${options[@]}"
source "$root/scripts/xvfb.sh"
use_test_displays
echo "Testing $build on display(s) $SPHERES_TEST_DISPLAYS"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --resource-spec-file "$TEST_DISPLAY_RESOURCES" "$@"
