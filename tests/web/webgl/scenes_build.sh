# Sourced by webgl_test.sh and readback_test.sh: builds one GLUT-free OSMesa
# program of this folder twice, for Linux against Debian's libOSMesa (run at
# once on llvmpipe, its scenes in $work/linux/scenes.txt) and for the page
# against the web SDK's libOSMesa ($work/page/NAME.js and its index.html).
# Needs $sdk, $work and $here (tests/web) set; exits with FAIL where a side
# cannot be had.
build_scenes() {  # name
  local name=$1
  mkdir -p "$work/page" "$work/linux"
  # shellcheck disable=SC2046  # pkg-config's words are separate options
  cc -std=gnu99 -O2 -Wall -Wextra -Werror "$here/webgl/$name.c" -o "$work/linux/$name" \
    $(pkg-config --cflags --libs osmesa) -lm
  GALLIUM_DRIVER=llvmpipe "$work/linux/$name" >"$work/linux/scenes.txt"
  grep -q '^renderer llvmpipe' "$work/linux/scenes.txt" ||
    { head -1 "$work/linux/scenes.txt"; echo "FAIL: the Linux side is not on llvmpipe"; exit 1; }
  # -O1: a quick link without wasm-opt's long passes; Mesa comes optimised
  # from the SDK.
  emcc -std=gnu99 -O1 -Wall -Wextra -Werror "$here/webgl/$name.c" -I"$sdk/include" \
    -L"$sdk/lib" -lOSMesa -sALLOW_MEMORY_GROWTH=1 --pre-js "$here/webgl/webgl_pre.js" \
    -o "$work/page/$name.js" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "FAIL: the scenes do not build against the web SDK"; exit 1; }
  sed "s/webgl_scenes\.js/$name.js/" "$here/webgl/index.html" >"$work/page/index.html"
}
