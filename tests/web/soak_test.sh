#!/usr/bin/env bash
# The soak of the web build: tests/web/hazards/soak_teapot.c built against
# the web SDK (emcc and pkg-config, at -O1: a link of seconds without
# wasm-opt), then a minute of seeded random input in each browser named
# (soak_session.mjs), and half a minute of nothing but new canvas sizes,
# each of which gives the window new buffers and Mesa a new framebuffer:
# the heap must stay flat through a second half of resizes too.
# SPHERES_SOAK_SEED picks another sequence of input.
#
#   soak_test.sh SDK_DIR WORK_DIR BROWSER...     (emcc on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sdk_pages.sh"
sdk_test_page "$here/hazards/soak_teapot.c" "$@"
for browser in "${browsers[@]}"; do
  node "$here/soak_session.mjs" "$work/page" "$browser" 60 "${SPHERES_SOAK_SEED:-1}" ||
    fail "the soak in $browser (above)"
  node "$here/soak_session.mjs" "$work/page" "$browser" 30 "${SPHERES_SOAK_SEED:-1}" resize ||
    fail "the resize-only soak in $browser (above)"
done
end_checks
