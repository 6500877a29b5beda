#!/usr/bin/env bash
# The WebGL 2 driver of the web build's Mesa against Linux: the small scenes
# of webgl/webgl_scenes.c (a clear, a triangle, a textured quad, a lit and
# textured sphere of quad strips, lines, polygon mode GL_LINE, glBitmap, the
# depth test, culling, a display list, a scissored clear), a GLUT-free
# OSMesa program built for Linux against Debian's libOSMesa on llvmpipe and
# for the page against the web SDK's libOSMesa, drawn in headless Chromium
# on its WebGL 2 (webgl_session.mjs compares them, checks the canvas that
# OSMesaPresentWebGL drew, and softpipe when asked for or when the driver
# has no context).
#
#   webgl_test.sh SDK_DIR WORK_DIR [BROWSER]     (emcc, cc and node on PATH)
set -euo pipefail
sdk=$1 work=$2 browser=${3:-chromium}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/page" "$work/linux" "$work/pictures"
# shellcheck disable=SC2046  # pkg-config's words are separate options
cc -std=gnu99 -O2 -Wall -Wextra -Werror "$here/webgl/webgl_scenes.c" -o "$work/linux/webgl_scenes" \
  $(pkg-config --cflags --libs osmesa) -lm
GALLIUM_DRIVER=llvmpipe "$work/linux/webgl_scenes" >"$work/linux/scenes.txt"
grep -q '^renderer llvmpipe' "$work/linux/scenes.txt" ||
  { head -1 "$work/linux/scenes.txt"; echo "FAIL: the Linux side is not on llvmpipe"; exit 1; }
# -O1: a quick link without wasm-opt's long passes; Mesa comes optimised
# from the SDK.
emcc -std=gnu99 -O1 -Wall -Wextra -Werror "$here/webgl/webgl_scenes.c" -I"$sdk/include" \
  -L"$sdk/lib" -lOSMesa -sALLOW_MEMORY_GROWTH=1 --pre-js "$here/webgl/webgl_pre.js" \
  -o "$work/page/webgl_scenes.js" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAIL: the scenes do not build against the web SDK"; exit 1; }
cp "$here/webgl/index.html" "$work/page/"
node "$here/webgl_session.mjs" "$work/page" "$work/linux/scenes.txt" "$work/pictures" "$browser"
