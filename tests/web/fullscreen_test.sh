#!/usr/bin/env bash
# Full screen as the page has it: tests/web/fullscreen/full_screen.c built
# against the web SDK (sdk_pages.sh), then driven in each browser named
# (fullscreen_session.mjs): refused at its start, entered, left by the
# browser, entered again, toggled and left, with freeglut's state the page's
# at every point.
#
#   fullscreen_test.sh SDK_DIR WORK_DIR BROWSER...     (emcc on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sdk_pages.sh"
sdk_test_page "$here/fullscreen/full_screen.c" "$@"
for browser in "${browsers[@]}"; do
  node "$here/fullscreen_session.mjs" "$work/page" "$browser" || fail "full screen in $browser (above)"
done
end_checks
