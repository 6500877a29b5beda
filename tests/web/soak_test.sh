#!/usr/bin/env bash
# The soak of the web build: tests/web/hazards/soak_teapot.c built against
# the web SDK (emcc and pkg-config, at -O1: a link of seconds without
# wasm-opt), then a minute of seeded random input in each browser named
# (soak_session.mjs), and half a minute of nothing but new canvas sizes,
# each of which gives the window new buffers and Mesa a new framebuffer:
# the heap must stay flat through a second half of resizes too.
# SPHERES_SOAK_SEED picks another sequence of input.
#
# A browser named gpu-chromium or gpu-firefox runs the page on the GPU path:
# SPHERES_SOAK_GPU_SECONDS (30) of the same mixed input, resizes among it,
# with the heap and the WebGL objects live held flat.  Those soaks run
# beside the others, at the same time: each is input timed by the clock,
# and the browsers are headless (nothing of theirs shares X's input).
#
#   soak_test.sh SDK_DIR WORK_DIR BROWSER...     (emcc on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sdk_pages.sh"
sdk_test_page "$here/hazards/soak_teapot.c" "$@"
seed=${SPHERES_SOAK_SEED:-1}
gpu_soaks=()
for browser in "${browsers[@]}"; do
  [[ $browser == gpu-* ]] || continue
  node "$here/soak_session.mjs" "$work/page" "$browser" "${SPHERES_SOAK_GPU_SECONDS:-30}" "$seed" \
    >"$work/soak-$browser.log" 2>&1 &
  gpu_soaks+=("$browser:$!")
done
for browser in "${browsers[@]}"; do
  [[ $browser == gpu-* ]] && continue
  node "$here/soak_session.mjs" "$work/page" "$browser" 60 "$seed" ||
    fail "the soak in $browser (above)"
  node "$here/soak_session.mjs" "$work/page" "$browser" 30 "$seed" resize ||
    fail "the resize-only soak in $browser (above)"
done
for soak in "${gpu_soaks[@]}"; do
  browser=${soak%%:*}
  status=0
  wait "${soak#*:}" || status=$?
  cat "$work/soak-$browser.log"
  ((status == 0)) || fail "the soak in $browser (above)"
done
end_checks
