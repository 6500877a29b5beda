#!/usr/bin/env bash
# Depth and stencil read back on the WebGL 2 driver against Linux: the
# scenes of webgl/readback_scenes.c (depth through several functions, a
# cleared value, glDepthRange, a polygon offset, a box and a single value,
# scissored clears, the stencil operations and masks, GL_DEPTH_STENCIL,
# a read-back in the middle of a frame, glCopyPixels, glBlitFramebuffer,
# 24- and 16-bit depth buffers without stencil), a GLUT-free OSMesa
# program built for Linux against Debian's libOSMesa on llvmpipe and for
# the page against the web SDK's libOSMesa, drawn in headless Chromium on
# its WebGL 2 (readback_session.mjs compares them).
#
#   readback_test.sh SDK_DIR WORK_DIR [BROWSER]     (emcc, cc and node on PATH)
set -euo pipefail
sdk=$1 work=$2 browser=${3:-chromium}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/page" "$work/linux"
# shellcheck disable=SC2046  # pkg-config's words are separate options
cc -std=gnu99 -O2 -Wall -Wextra -Werror "$here/webgl/readback_scenes.c" -o "$work/linux/readback_scenes" \
  $(pkg-config --cflags --libs osmesa) -lm
GALLIUM_DRIVER=llvmpipe "$work/linux/readback_scenes" >"$work/linux/scenes.txt"
grep -q '^renderer llvmpipe' "$work/linux/scenes.txt" ||
  { head -1 "$work/linux/scenes.txt"; echo "FAIL: the Linux side is not on llvmpipe"; exit 1; }
# -O1: a quick link without wasm-opt's long passes; Mesa comes optimised
# from the SDK.
emcc -std=gnu99 -O1 -Wall -Wextra -Werror "$here/webgl/readback_scenes.c" -I"$sdk/include" \
  -L"$sdk/lib" -lOSMesa -sALLOW_MEMORY_GROWTH=1 --pre-js "$here/webgl/webgl_pre.js" \
  -o "$work/page/readback_scenes.js" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAIL: the scenes do not build against the web SDK"; exit 1; }
sed 's/webgl_scenes\.js/readback_scenes.js/' "$here/webgl/index.html" >"$work/page/index.html"
node "$here/readback_session.mjs" "$work/page" "$work/linux/scenes.txt" "$work" "$browser"
