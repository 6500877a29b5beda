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
source "$here/webgl/scenes_build.sh"
rm -rf "$work"
build_scenes readback_scenes
node "$here/readback_session.mjs" "$work/page" "$work/linux/scenes.txt" "$work" "$browser"
