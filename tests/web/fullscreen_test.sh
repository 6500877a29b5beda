#!/usr/bin/env bash
# Full screen as the page has it: tests/web/fullscreen/full_screen.c built
# against the web SDK (emcc and pkg-config, at -O1: a link of seconds), then
# driven in each browser named (fullscreen_session.mjs): refused at its
# start, entered, left by the browser, entered again, toggled and left, with
# freeglut's state the page's at every point.
#
#   fullscreen_test.sh SDK_DIR WORK_DIR BROWSER...     (emcc on PATH)
set -euo pipefail
sdk=$1 work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../windows/checks.sh"
fresh_work_dir "$work"
mkdir -p "$work/page"
# shellcheck disable=SC2046  # pkg-config prints several words on purpose
env -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" \
  bash -c 'emcc -std=c99 -Wall -Wextra -Werror -O1 -o "$1" "$2" \
    $(pkg-config --cflags --libs --static glut gl)' - "$work/page/index.html" \
  "$here/fullscreen/full_screen.c" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAIL: full_screen.c does not build against the web SDK"; exit 1; }
for browser in "$@"; do
  node "$here/fullscreen_session.mjs" "$work/page" "$browser" || fail "full screen in $browser (above)"
done
end_checks
