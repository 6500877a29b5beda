#!/usr/bin/env bash
# The web build's test command: installs what is missing (Debian's Chromium
# and Firefox ESR, node and npm, the display tools; the browser driver pinned by
# tests/web/package-lock.json, with npm ci, only when it is not installed),
# makes the site and the SDK with scripts/web.sh (reusing the cached Mesa),
# builds the Linux program (scripts/build.sh, in build/), and then, on a
# virtual X display of its own for the Linux program, runs in each browser,
# headless (Chromium through the DevTools protocol, Firefox through WebDriver
# BiDi):
#   - the page against the Linux program under softpipe, step by step, with
#     real browser input and real X input, under a strict
#     Content-Security-Policy (tests/web/program_test.sh), and again on an
#     emulated phone, with touch alone (tests/web/phone_session.mjs);
#   - the page as a visitor meets it: its controls against docs/controls.md,
#     its layout on a wide and a 360-pixel screen, its links, the download's
#     progress bar with and without a Content-Length (tests/web/page_session.mjs);
#   - the path the page's OpenGL takes, the GPU (WebGL 2) or softpipe, and
#     what the page says of it: with and without WebGL, ?gl=soft, ?gl=gpu,
#     Module.gl, a lost context (tests/web/paths_test.sh); and, where the
#     SDK's Mesa has the WebGL 2 driver, the Spheres steps on the GPU path
#     against the Linux program on llvmpipe (program_test.sh gpu-chromium
#     gpu-firefox);
# and in Chromium:
#   - the C demo of examples/c-demo, built against the web SDK with emcc and
#     pkg-config, in the browser, against the same demo built for Linux
#     (tests/web/c_demo_test.sh);
#   - a minute of seeded random input on a program built against the SDK
#     (tests/web/soak_test.sh), and half a minute on the GPU path, its heap
#     and its WebGL objects flat;
#   - the gallery's glsl and core on the GPU path against Linux on llvmpipe
#     (gallery_web_test.sh gpu-chromium), glsl and accum there in Firefox
#     (gpu-firefox), and the consumer on the GPU path in Chromium;
#   - the tests' reads of a window's picture, on a 2D and a WebGL 2 canvas
#     (tests/web/picture_reads_session.mjs);
#   - the accumulation buffer's operations on flat colours in a
#     single-buffered window, against Linux byte for byte (tests/web/accum/);
#   - full screen refused, entered, left by the browser, entered again
#     (tests/web/fullscreen_test.sh);
#   - Mesa's WebGL 2 driver: small scenes of what the Spheres frame needs,
#     drawn by a GLUT-free OSMesa program in the page on WebGL 2, against the
#     same program on Linux's llvmpipe within a measured bound, the canvas
#     OSMesaPresentWebGL drew, and softpipe when asked for or when the
#     driver has no context (tests/web/webgl_test.sh);
#   - depth and stencil read back on that driver (glReadPixels,
#     glCopyPixels, glBlitFramebuffer, a read-back mid-frame), against
#     llvmpipe (tests/web/readback_test.sh);
# and in both browsers, against the same programs built for Linux:
#   - the consumer (examples/consumer), the site's page of it against its
#     Linux build, step by step (tests/web/consumer_test.sh);
#   - every program of the gallery (examples/gallery), the site's page of it
#     against the Linux program, step by step, window by window
#     (tests/web/gallery_web_test.sh);
#   - whole programs built with the SDK's one emcc line against Linux: the
#     OpenGL of every context a program can ask for, 40 MiB of static data,
#     a texture file packed with the page and one left out
#     (tests/web/sdk_programs_test.sh);
#   - bad input that must stay harmless: a display mode nothing gives, a
#     menu entry that exits, a window destroyed from its own callback
#     (tests/web/hazards_test.sh).
# and before them, with no browser, the cache of the WebAssembly builds
# (web/cache.sh: an entry complete only with its whole install, one build of
# a recipe at a time, what its hash covers) and the flags of each target
# against docs/web.md's knob table (tests/web/cache_test.sh), and
# softpipe's fragment shaders, 24-bit depth tests, vertex shaders and RGBA8
# tile write-back in straight C against its TGSI interpreter and its general
# paths, bit for bit, on the SDK's Mesa under node
# (tests/web/fragment_paths_test.sh), and the WebGL driver's TGSI -> GLSL ES
# 3.00 translator, built natively: the state tracker's shaders for Spheres and
# the gallery validated and linked by glslangValidator, and cases of its own
# run on native Mesa's GLSL ES (tests/web/glsl_test.sh), then the same shaders
# compiled, linked and run in Chromium's WebGL 2
# (tests/web/glsl_webgl_session.mjs; in Chromium alone, for CI's time:
# Firefox's WebGL 2 under Xvfb runs on Mesa's llvmpipe, but its own front
# end folds constants first, and it caught the fault of Mesa patch 0019
# there; by hand: glsl_webgl_session.mjs WORK EXPECTED firefox).
# Each browser test serves the pages itself, on 127.0.0.1 at a port the
# system picks, and stops its server and its browser when it ends; this
# stops the display.  The browsers run without WebGL, so that the pages draw
# on softpipe, byte for byte the Linux program's, but where a test asks for
# WebGL (tests/web/browser.mjs).  Work files go to build-web/tests/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${SPHERES_WEB_DIR:-$root/build-web}
linux_build=${SPHERES_BUILD_DIR:-$root/build}
work=$web/tests

source "$root/scripts/packages.sh"
"$root/scripts/setup.sh"
ensure_packages chromium firefox-esr nodejs
# Debian's libOSMesa (llvmpipe): the Linux side of the WebGL driver's scenes.
ensure_packages libosmesa6-dev
# npm comes with some builds of node (not Debian's, which has it apart).
command -v npm >/dev/null || ensure_packages npm
"$root/scripts/web.sh"
# The Linux programs the pages are compared with: Spheres and the gallery.
gallery_targets=()
for steps in "$root"/tests/web/gallery/*.steps; do
  gallery_targets+=(--target "gallery_$(basename "$steps" .steps)")
done
"$root/scripts/build.sh" --target spheres "${gallery_targets[@]}"
# Debian's emscripten finds its node modules only there when the machine's
# node is not Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if [[ ! -d $root/tests/web/node_modules/puppeteer-core ]] ||
  ! cmp -s "$root/tests/web/package-lock.json" "$root/tests/web/node_modules/.package-lock.json.ci"; then
  echo "Installing the browser driver (npm ci in tests/web)"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$root/tests/web/package-lock.json" "$root/tests/web/node_modules/.package-lock.json.ci"
fi

# What holds the Linux program's idle back, as the browser test holds the
# page's animation frames.
mkdir -p "$work"
# The C demo for Linux, against the toolkit that build made, to compare with.
rm -rf "$work/linux-sdk"
cmake --install "$linux_build" --component dev --prefix "$work/linux-sdk" >/dev/null
cmake -S "$root/examples/c-demo" -B "$work/linux-c-demo" -DCMAKE_PREFIX_PATH="$work/linux-sdk" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
cmake --build "$work/linux-c-demo" >/dev/null
cmake -S "$root/examples/consumer" -B "$work/linux-consumer" -DCMAKE_PREFIX_PATH="$work/linux-sdk" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
cmake --build "$work/linux-consumer" >/dev/null
c++ -std=c++17 -O2 -Wall -Wextra -Werror -shared -fPIC "$root/tests/web/idle_gate.cpp" \
  -o "$work/libidle_gate.so" -ldl

source "$root/scripts/xvfb.sh"
start_virtual_display
browser_version() {  # browser: its name and version, as the tests name it
  case $1 in
    chromium) chromium --version 2>/dev/null | grep -o '^Chromium [0-9.]*' ;;
    firefox) firefox-esr --version 2>/dev/null | sed -E 's/^Mozilla //' ;;
  esac
}
browsers=(chromium firefox)
echo "Testing the web build in $(browser_version chromium) and $(browser_version firefox)," \
  "the Linux program on display $DISPLAY"

source "$root/scripts/named_checks.sh"
run "the cache of the WebAssembly builds, and the flags of each target" \
  "$root/tests/web/cache_test.sh" "$work/cache"
run "the WebGL driver's TGSI -> GLSL ES 3.00, natively, validated, linked and run" \
  "$root/tests/web/glsl_test.sh" "$work/glsl"
run "the WebGL driver's GLSL compiled, linked and run in Chromium's WebGL 2" \
  node "$root/tests/web/glsl_webgl_session.mjs" "$work/glsl" "$root/tests/web/glsl/cases/EXPECTED"
run "softpipe's fast shaders, depth tests and tiles against its general paths, bit for bit" \
  "$root/tests/web/fragment_paths_test.sh" "$web/sdk" "$work/fragment-paths"
run "Mesa's WebGL 2 driver against Linux llvmpipe, in $(browser_version chromium)" \
  "$root/tests/web/webgl_test.sh" "$web/sdk" "$work/webgl" chromium
run "depth and stencil read back from Mesa's WebGL 2 driver against Linux llvmpipe, in $(browser_version chromium)" \
  "$root/tests/web/readback_test.sh" "$web/sdk" "$work/readback" chromium
for browser in "${browsers[@]}"; do
  run "the page against the Linux program in $(browser_version "$browser"), and on a phone" \
    "$root/tests/web/program_test.sh" "$linux_build/spheres" "$work/libidle_gate.so" "$web/site" \
    "$work/program-$browser" "$browser" "phone-$browser"
  run "the page as a visitor meets it in $(browser_version "$browser")" \
    node "$root/tests/web/page_session.mjs" "$web/site" "$root/docs/controls.md" "$browser"
done
run "the tests' reads of a window's picture, on a 2D and a WebGL 2 canvas, in $(browser_version chromium)" \
  node "$root/tests/web/picture_reads_session.mjs" chromium
run "the path of the page's OpenGL, GPU or softpipe, in ${browsers[*]}" \
  "$root/tests/web/paths_test.sh" "$web/site" "$web/sdk" "$work/paths" "${browsers[@]}"
# The Spheres steps on the GPU path, against the Linux program on llvmpipe
# within a bound, where the SDK's Mesa has the WebGL 2 driver.
if emnm --defined-only "$web/sdk/lib/libOSMesa.a" 2>/dev/null | grep -w OSMesaPresentWebGL >/dev/null; then
  run "the page on the GPU path against the Linux program on llvmpipe, in $(browser_version chromium) and $(browser_version firefox)" \
    "$root/tests/web/program_test.sh" "$linux_build/spheres" "$work/libidle_gate.so" "$web/site" \
    "$work/program-gpu" gpu-chromium gpu-firefox
  gpu_browsers=(gpu-chromium)
else
  echo "The SDK's Mesa has no WebGL 2 driver: the page's steps on the GPU path are left out"
  gpu_browsers=()
fi
run "the C demo on the web SDK" "$root/tests/web/c_demo_test.sh" "$web/sdk" "$root" \
  "$work/linux-c-demo/torus" "$work/c-demo"
run "the consumer on the web SDK against its Linux build" "$root/tests/web/consumer_test.sh" \
  "$work/linux-consumer/teapot" "$work/libidle_gate.so" "$web/site/examples/teapot" \
  "$work/consumer" "${browsers[@]}" "${gpu_browsers[@]}"
# The gallery and the C demo's steps in Chromium: what they add is freeglut's
# behaviour, which the Spheres page's tests already hold the two browsers to
# alike (their pictures are the same, pixel for pixel).  GALLERY_BROWSERS
# names others, e.g. "chromium firefox".
read -ra gallery_browsers <<<"${GALLERY_BROWSERS:-chromium}"
run "the gallery in the page against Linux, in ${gallery_browsers[*]}" \
  "$root/tests/web/gallery_web_test.sh" "$web/site/examples" "$linux_build/examples/gallery" \
  "$work/gallery" "${gallery_browsers[@]}"
# On the GPU path, against the Linux programs on llvmpipe: glsl, whose GLSL
# 1.10 and 1.20 shaders, vertex buffer and texture file the Spheres steps
# and the consumer do not have, in Chromium and Firefox (the pages beside
# each other); core, whose core profile the GPU path must refuse as Linux
# does on a driver of OpenGL 2.1, in Chromium; and accum in Firefox, whose
# WebGL 2 drew it and glsl wrong where it folded the translator's
# immediates wrongly (Mesa patch 0019): glsl's cube black, accum's lit
# shapes washed out (the gallery's others, which draw with what those
# already hold, in docs/testing.md).
if ((${#gpu_browsers[@]})); then
  run "the gallery's glsl on the GPU path against Linux, in ${gpu_browsers[*]} gpu-firefox" \
    "$root/tests/web/gallery_web_test.sh" "$web/site/examples" "$linux_build/examples/gallery" \
    "$work/gallery-gpu" "${gpu_browsers[@]}" gpu-firefox -- glsl
  run "the gallery's core refused on the GPU path as on Linux's OpenGL 2.1, in ${gpu_browsers[*]}" \
    "$root/tests/web/gallery_web_test.sh" "$web/site/examples" "$linux_build/examples/gallery" \
    "$work/gallery-gpu-core" "${gpu_browsers[@]}" -- core
  run "the gallery's accum on the GPU path against Linux, in $(browser_version firefox)" \
    "$root/tests/web/gallery_web_test.sh" "$web/site/examples" "$linux_build/examples/gallery" \
    "$work/gallery-gpu-accum" gpu-firefox -- accum
fi
run "the C demo's page against Linux, step by step, in ${gallery_browsers[*]}" \
  env STEPS_DIR="$root/tests/web/demos" "$root/tests/web/gallery_web_test.sh" "$web/site/examples" \
  "$work/linux-c-demo" "$work/demos" "${gallery_browsers[@]}"
# A classic GLUT program of GLU, GLUT's shapes, a single-buffered window and
# the accumulation buffer, built with nothing but the one emcc line that
# mirrors the native cc line, then compared with Linux as the site's is.
one_line() {
  mkdir -p "$work/one-line/accum"
  # shellcheck disable=SC2046  # pkg-config's words are separate options
  PKG_CONFIG_LIBDIR=$web/sdk/lib/pkgconfig emcc "$root/examples/gallery/accum.c" \
    $(PKG_CONFIG_LIBDIR=$web/sdk/lib/pkgconfig pkg-config --cflags --libs --static glut glu gl) \
    -o "$work/one-line/accum/index.html" &&
    "$root/tests/web/gallery_web_test.sh" "$work/one-line" "$linux_build/examples/gallery" \
      "$work/one-line-test" chromium -- accum
}
run "accum.c built with one emcc line, against Linux" one_line
run "whole programs on the SDK's one emcc line against Linux, in ${gallery_browsers[*]}" \
  "$root/tests/web/sdk_programs_test.sh" "$web/sdk" "$linux_build/examples/gallery" \
  "$work/sdk-programs" "${gallery_browsers[@]}"
# The accumulation buffer's operations on flat colours, in a single-buffered
# window: every picture the Linux program's (on llvmpipe) byte for byte.
accum_sequence() (
  source "$root/tests/web/sdk_pages.sh"
  sdk=$web/sdk dir=$work/accum-sequence
  fresh_work_dir "$dir"
  mkdir -p "$dir/linux"
  # shellcheck disable=SC2046  # pkg-config's words are separate options
  cc -std=c99 -Wall -Wextra -Werror "$root/tests/web/accum/accum_sequence.c" \
    -o "$dir/linux/accum_sequence" $(pkg-config --cflags --libs glut gl) &&
    sdk_page "$root/tests/web/accum/accum_sequence.c" "$dir/pages/accum_sequence/index.html" \
      "$dir/page-build.log" &&
    STEPS_DIR="$root/tests/web/accum" "$root/tests/web/gallery_web_test.sh" "$dir/pages" \
      "$dir/linux" "$dir/test" chromium
)
run "the accumulation buffer's operations against Linux" accum_sequence
run "full screen as the page has it, in ${gallery_browsers[*]}" "$root/tests/web/fullscreen_test.sh" \
  "$web/sdk" "$work/fullscreen" "${gallery_browsers[@]}"
run "bad input stays harmless, on Linux and in the page" "$root/tests/web/hazards_test.sh" \
  "$web/sdk" "$work/hazards" "${browsers[@]}"
run "a minute of random input in the page${gpu_browsers:+, and half a minute on the GPU path}" \
  "$root/tests/web/soak_test.sh" "$web/sdk" "$work/soak" chromium "${gpu_browsers[@]}"

end_named_checks "web tests"
