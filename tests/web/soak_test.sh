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
sdk=$1 work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../windows/checks.sh"
fresh_work_dir "$work"
mkdir -p "$work/page"
# shellcheck disable=SC2016  # expanded by the inner shell
env -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" \
  bash -c 'emcc -std=c99 -Wall -Wextra -Werror -O1 -o "$1" "$2" \
    $(pkg-config --cflags --libs --static glut glu gl)' - "$work/page/index.html" \
  "$here/hazards/soak_teapot.c" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAIL: the soak's program does not build against the SDK"; exit 1; }
for browser in "$@"; do
  node "$here/soak_session.mjs" "$work/page" "$browser" 60 "${SPHERES_SOAK_SEED:-1}" ||
    fail "the soak in $browser (above)"
  node "$here/soak_session.mjs" "$work/page" "$browser" 30 "${SPHERES_SOAK_SEED:-1}" resize ||
    fail "the resize-only soak in $browser (above)"
done
end_checks
