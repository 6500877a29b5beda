#!/usr/bin/env bash
# Softpipe's fragment shaders, 24-bit depth tests, vertex shaders and RGBA8
# tile write-back in straight C against its interpreter and its general
# paths, bit for bit: fragment_paths.c built against the web SDK's libOSMesa
# with emcc and run under node (no browser: what is compared is Mesa's own
# output, read back with glReadPixels from a float or RGBA8 colour buffer,
# the depth buffer and the stencil buffer, and the occlusion query's count).
# Fails on one differing bit, on a case whose shaders, depth test or tiles
# did not take the fast path it is about, or on a fast path taken with them
# switched off.
#
#   fragment_paths_test.sh SDK_DIR WORK_DIR     (emcc and node on PATH)
set -euo pipefail
sdk=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
# -O1: a quick link without wasm-opt's long passes; Mesa comes optimised
# from the SDK.  Synchronous compilation: node's fetch cannot read a path.
emcc -std=c99 -O1 -Wall -Wextra -Werror "$here/fragment_paths.c" -I"$sdk/include" \
  -L"$sdk/lib" -lOSMesa -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node \
  -sWASM_ASYNC_COMPILATION=0 -o "$work/fragment_paths.js" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAIL: the equivalence test does not build"; exit 1; }
node "$work/fragment_paths.js" | tee "$work/fragment_paths.txt"
