#!/usr/bin/env bash
# Sourced by the web tests that build programs of their own against the web
# SDK (tests/windows/checks.sh's fail, end_checks and fresh_work_dir with it):
#   sdk_test_args SDK_DIR WORK_DIR BROWSER...
#                             sets sdk, work and browsers, and empties WORK_DIR
#   sdk_page SOURCE PAGE LOG  builds the C program SOURCE as the page PAGE
#                             (an index.html) against the SDK, with emcc and
#                             pkg-config alone, which sees the SDK's modules
#                             only; at -O1, a link of seconds without
#                             wasm-opt.  Its output goes to LOG.
#   sdk_test_page SOURCE SDK_DIR WORK_DIR BROWSER...
#                             sdk_test_args, then builds SOURCE as
#                             WORK_DIR/page/index.html, or shows the build's
#                             log and fails the test
source "$(dirname "${BASH_SOURCE[0]}")/../windows/checks.sh"

# shellcheck disable=SC2034  # the variables it sets are for the sourcing script
sdk_test_args() {  # sdk_dir work_dir browser...
  sdk=$1 work=$2
  browsers=("${@:3}")
  fresh_work_dir "$work"
}

sdk_page() {  # source page log
  mkdir -p "$(dirname "$2")"
  # shellcheck disable=SC2016  # expanded by the inner shell
  env -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" \
    bash -c 'emcc -std=c99 -Wall -Wextra -Werror -O1 -o "$1" "$2" \
      $(pkg-config --cflags --libs --static glut glu gl)' - "$2" "$1" >"$3" 2>&1
}

sdk_test_page() {  # source sdk_dir work_dir browser...
  sdk_test_args "${@:2}"
  sdk_page "$1" "$work/page/index.html" "$work/build.log" ||
    { cat "$work/build.log"; echo "FAIL: $(basename "$1") does not build against the web SDK"; exit 1; }
}
