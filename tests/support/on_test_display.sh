#!/usr/bin/env bash
# Runs one test, given as the rest of the command line, on an X display that
# no other test uses meanwhile: a test moves the display's one pointer and
# types on its keyboard.
#
# scripts/test.sh starts a virtual display per core, names them in
# SPHERES_TEST_DISPLAYS and lists them to CTest in a file of resources, one
# slot each; CTest then hands each test a display of its own in
# CTEST_RESOURCE_GROUP_0_DISPLAYS ("id:dN,slots:1", N counting from 0),
# and this sets DISPLAY to it.  Without them (ctest run by hand on $DISPLAY)
# the tests take turns on DISPLAY: each holds a lock on it while it runs.
set -euo pipefail
given=${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}
if [[ -n $given && -n ${SPHERES_TEST_DISPLAYS:-} ]]; then
  read -ra displays <<<"$SPHERES_TEST_DISPLAYS"
  index=${given#id:d}
  index=${index%%,*}
  export DISPLAY=${displays[index]}
fi
display=${DISPLAY:-none}
exec flock "${TMPDIR:-/tmp}/spheres-test-display-${display//[^A-Za-z0-9]/_}.lock" "$@"
