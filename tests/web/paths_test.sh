#!/usr/bin/env bash
# The path the page's OpenGL takes, chosen before main: the GPU (Mesa's
# WebGL 2 driver) or softpipe, with the reason, in the Spheres page of the
# site, in gl_path (tests/web/paths/gl_path.c), in windows (a program of
# three windows, examples/gallery/windows.c) and in destroy_window
# (tests/web/hazards/destroy_window.c), each built against the web SDK
# with emcc and pkg-config at -O1, a link of seconds, in each browser named
# (paths_session.mjs: the cases and what each must show).  Whether the SDK's
# Mesa has the WebGL 2 driver is read from its libOSMesa.a: without the
# driver, the page keeps to softpipe where the browser has WebGL 2, and
# says why.  Then a program that needs what WebGL 2 lacks (a logic op, a
# wide line: tests/web/paths/logic_op.c and wide_line.c) on the page with
# WebGL 2: it starts on the GPU, reloads once and runs softpipe, saying why
# (gpu_cannot_session.mjs).
#
#   paths_test.sh SITE_DIR SDK_DIR WORK_DIR BROWSER...     (emcc on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1
shift
source "$here/sdk_pages.sh"
sdk_test_args "$@"

for program in gl_path logic_op wide_line; do
  sdk_page "$here/paths/$program.c" "$work/pages/$program/index.html" "$work/$program.build.log" ||
    { cat "$work/$program.build.log"; fail "$program does not build against the web SDK"; end_checks; }
done
for source in "$here/../../examples/gallery/windows.c" "$here/hazards/destroy_window.c"; do
  name=$(basename "$source" .c)
  sdk_page "$source" "$work/pages/$name/index.html" "$work/$name.build.log" ||
    { cat "$work/$name.build.log"; fail "$name does not build against the web SDK"; end_checks; }
done
driver=no
if emnm --defined-only "$sdk/lib/libOSMesa.a" 2>/dev/null | grep -w OSMesaPresentWebGL >/dev/null; then
  driver=yes
fi
echo "The SDK's Mesa has the WebGL 2 driver: $driver"
for browser in "${browsers[@]}"; do
  node "$here/paths_session.mjs" "$site" "$work/pages" "$driver" "$browser" ||
    fail "the page's path in $browser (above)"
  node "$here/gpu_cannot_session.mjs" "$work/pages" "$driver" "$browser" ||
    fail "what the GPU cannot draw, in $browser (above)"
done
end_checks
