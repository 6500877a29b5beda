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
source "$here/webgl/scenes_build.sh"
rm -rf "$work"
mkdir -p "$work/pictures"
build_scenes webgl_scenes
node "$here/webgl_session.mjs" "$work/page" "$work/linux/scenes.txt" "$work/pictures" "$browser"
