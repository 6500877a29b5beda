#!/usr/bin/env bash
# The web build: Spheres as a page, drawn by Mesa's OpenGL built for
# WebAssembly, and the toolkit's web SDK.  Installs what is missing, gets
# Mesa's, GLU's, GLEW's and freeglut's source from Debian's source archive,
# builds Mesa (web/mesa/), GLU (web/glu/), GLEW (web/glew/) and the browser
# GLUT (the web/ project) once per recipe, each cached outside the clone
# (web/cache.sh), builds the toolkit and the program with emcc, and leaves in
# $SPHERES_WEB_DIR (default build-web/):
#
#   site/   index.html (web/spheres/: the Spheres page, with its CSS, scripts
#           and icon), spheres.js, spheres.wasm: for any static web server;
#           licences/ (Spheres', Mesa's, GLU's, GLEW's and freeglut's)
#   sdk/    include/spheres-viewer/, include/GL/ (gl.h, glext.h, osmesa.h,
#           glu.h, glew.h, the GLUT's headers), lib/libspheres-viewer.a,
#           lib/libOSMesa.a, lib/libGLU.a, lib/libGLEW.a, the GLUT's library
#           and lib/spheres-web/ (its JavaScript library, page.html),
#           lib/cmake/SpheresViewer/, lib/cmake/Modules/ (FindOpenGL,
#           FindGLUT, FindGLEW, SpheresWebPage),
#           lib/pkgconfig/{spheres-viewer,glut,glu,gl,glew}.pc, licences/
#
#   scripts/web.sh --serve [PORT]   builds, then serves site/ on 127.0.0.1
#                                   (default port 8025) and prints its address
#
# Knobs (environment), for the benchmark's levers: the table of docs/web.md
# (one optimisation level a target, made into flags by wasm_flags in
# web/cache.sh; SIMD and LTO for every target; the cache's place and the
# jobs).  Each variant of a cached build is a cache entry of its own; each
# build directory is $SPHERES_WEB_DIR's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SPHERES_WEB_DIR:-$root/build-web}
serve=0 port=8025
if [[ ${1:-} == --serve ]]; then
  serve=1
  [[ -n ${2:-} ]] && port=$2
fi

source "$root/scripts/debian-source.sh"
source "$root/web/cache.sh"
source "$root/web/mesa/build.sh"
source "$root/web/glu/build.sh"
source "$root/web/glew/build.sh"
# doxygen: the project's configure makes the toolkit's manual, for the web too.
ensure_packages emscripten meson ninja-build python3-mako bison flex cmake make pkg-config \
  dpkg-dev patch doxygen
# Debian's emscripten finds its node modules (acorn...) there when the node
# first on PATH is not Debian's own; Mesa's generators need Debian's python3.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PATH=/usr/bin:$PATH
mkdir -p "$out"

jobs=${SPHERES_JOBS:-$(nproc)}
mesa=$(mesa_wasm)
glu=$(glu_wasm "$mesa")
glew=$(glew_wasm "$mesa")

flags=$(wasm_flags spheres)
# What every page needs at its link, beside the browser GLUT's JS library
# and page template: a runtime that ends (exit, or a return from main, reach
# the page's Module.onExit), a heap that grows as Mesa asks, from a first
# size that holds a program's large static data too (emcc's 16 MiB
# default fails the link of a program whose data and stack exceed it, and
# emcc 3.1.6 cannot size it from the program), and the page made from the
# template as is (emscripten 3.1.6's HTML minifier fails).  FindGLUT takes
# the first size from GLUT_WEB_INITIAL_MEMORY, 64 MiB unless set.
initial_memory=67108864
page_settings="-sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=$initial_memory -sMINIFY_HTML=0"

configure() {  # source build options...
  local source=$1 build=$2
  shift 2
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" --no-warn-unused-cli \
    "$@" >"$build.configure.log" 2>&1 || { cat "$build.configure.log" >&2; return 1; }
}

# The browser GLUT, once per recipe: the web/ project on Mesa and GLU, with
# freeglut's Debian source.  Its inputs are every file the project reads:
# its CMakeLists.txt and web/freeglut/ (the layer, its page template and freeglut's
# patches, web/freeglut/patches/), and freeglut's .dsc, which names the
# source exactly.
freeglut_source=$(debian_source freeglut "$(spheres_cache_dir)/src")
glut=$(cmake_wasm glut-wasm "$root/web" --input "$root/web/CMakeLists.txt" \
  --input "$root/web/freeglut" \
  --input "$(find "$(dirname "$freeglut_source")" -maxdepth 1 -name 'freeglut_*.dsc' | sort -V | tail -1)" \
  --prefix "$mesa" --prefix "$glu" -- -DMESA_PREFIX="$mesa" -DGLU_PREFIX="$glu" \
  -DFREEGLUT_SOURCE="$freeglut_source" \
  -DCMAKE_C_FLAGS_RELEASE="$(wasm_flags glut)" -DCMAKE_CXX_FLAGS_RELEASE="$(wasm_flags glut)" \
  --no-warn-unused-cli)

# The SDK, staged afresh: Mesa, GLU, the browser GLUT, then the toolkit on
# them.  Their archives keep names apart from what emcc takes -lGL, -lGLU and
# -lglut for: emscripten's WebGL, nothing at all, and its GLUT.
sdk=$out/sdk
rm -rf "$sdk.last"
[[ ! -d $sdk ]] || mv "$sdk" "$sdk.last"
mkdir -p "$sdk/include/GL" "$sdk/lib/pkgconfig" "$sdk/lib/cmake/Modules" "$sdk/licences"
# Copies keep their times, so that a staged SDK rebuilds nothing; a file that
# differs from the last staging's takes the time of this one (below), so that
# what is built on the SDK sees the change even where the cache brings back an
# older build (another recipe's Mesa, after a branch is left).
cp -p "$mesa"/include/GL/{gl.h,glext.h,osmesa.h} "$glu/include/GL/glu.h" "$sdk/include/GL/"
cp -p "$glew/include/GL/glew.h" "$sdk/include/GL/"
cp -p "$mesa/lib/libOSMesa.a" "$glu/lib/libGLU.a" "$glew/lib/libGLEW.a" "$sdk/lib/"
cp -pR "$glut"/. "$sdk/"
cp "$mesa/COPYING" "$sdk/licences/mesa-license.rst"
cp "$glu/COPYING" "$sdk/licences/glu-license.txt"
cp "$glew/COPYING" "$sdk/licences/glew-LICENSE.txt"
cp "$root/LICENSE" "$sdk/licences/spheres-LICENSE.txt"
# The find modules under CMake's own names (OpenGL::GL, OpenGL::GLU,
# GLUT::GLUT), which the program's build below uses too.
cp "$root/web/sdk/FindOpenGL.cmake" "$root/web/sdk/SpheresWebPage.cmake" "$sdk/lib/cmake/Modules/"
glew_version=$(basename "$(dirname "$glew")" | cut -d- -f1)
sed "s|@GLEW_VERSION@|$glew_version|" "$root/web/sdk/FindGLEW.cmake" \
  >"$sdk/lib/cmake/Modules/FindGLEW.cmake"
cmake_settings=${page_settings/-sINITIAL_MEMORY=$initial_memory/'-sINITIAL_MEMORY=${GLUT_WEB_INITIAL_MEMORY}'}
sed -e "s|@PAGE_SETTINGS@|${cmake_settings// /;}|" -e "s|@INITIAL_MEMORY@|$initial_memory|" \
  "$root/web/sdk/FindGLUT.cmake" \
  >"$sdk/lib/cmake/Modules/FindGLUT.cmake"

while IFS= read -r -d '' file; do
  cmp -s "$file" "$sdk.last/${file#"$sdk"/}" || touch "$file"
done < <(find "$sdk" -type f -print0)
rm -rf "$sdk.last"

# The toolkit and the program: the project itself, with Mesa as its OpenGL and
# the browser GLUT as its GLUT, the program linked as a page.
echo "Building Spheres for the web in $out/spheres"
# The program finds its OpenGL, GLU and GLUT through the SDK's find modules,
# as a plain GLUT program would: GLUT::GLUT carries the page's link options.
# (A build directory of the hand-written browser GLUT's days has its link
# options in its cache: -U drops them.)
# Its static data is small: its memory starts at emcc's own 16 MiB, as it
# did before the SDK's first size grew, and grows from there.
configure "$root" "$out/spheres" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX="$sdk" \
  -DGLUT_WEB_INITIAL_MEMORY=16777216 \
  -DCMAKE_MODULE_PATH="$sdk/lib/cmake/Modules" -DCMAKE_EXECUTABLE_SUFFIX_CXX=.html \
  -UCMAKE_EXE_LINKER_FLAGS -UOPENGL_gl_LIBRARY -UGLUT_glut_LIBRARY -UOPENGL_INCLUDE_DIR \
  -UGLUT_INCLUDE_DIR -DGLUT_LOOP="$([[ ${SPHERES_WEB_GLUT_LOOP:-0} == 1 ]] && echo ON || echo OFF)"
# The page template and the JS library are link inputs CMake does not track:
# a change to either relinks the page.
page_inputs=$(cat "$sdk"/lib/spheres-web/* | sha256sum | cut -c1-16)
if [[ $(cat "$out/spheres/page-inputs" 2>/dev/null) != "$page_inputs" ]]; then
  rm -f "$out/spheres/spheres.html"
  echo "$page_inputs" >"$out/spheres/page-inputs"
fi
start=$SECONDS
cmake --build "$out/spheres" -j"$jobs" --target spheres spheres-viewer
echo "Built in $((SECONDS - start)) s"
cmake --install "$out/spheres" --component dev >/dev/null

# The SDK's own CMake package and pkg-config modules, in place
# of those made for Linux, under Debian's names (glut, glu, gl; OpenGL::GL,
# OpenGL::GLU, GLUT::GLUT): they name the SDK's GL, GLU and GLUT, and carry
# the page's link options.
mesa_version=$(basename "$(dirname "$mesa")" | cut -d- -f1)
glu_version=$(basename "$(dirname "$glu")" | cut -d- -f1)
freeglut_version=$(basename "$freeglut_source" | cut -d- -f2)
rm -rf "$sdk/share"
cp "$root/web/sdk/SpheresViewerConfig.cmake" "$sdk/lib/cmake/SpheresViewer/"
for module in glut glut-loop glu gl glew; do
  sed -e "s|@PAGE_SETTINGS@|$page_settings|" -e "s|@FREEGLUT_VERSION@|$freeglut_version|" \
    -e "s|@GLU_VERSION@|$glu_version|" -e "s|@MESA_VERSION@|$mesa_version|" -e "s|@GLEW_VERSION@|$glew_version|" \
    "$root/web/sdk/$module.pc" >"$sdk/lib/pkgconfig/$module.pc"
done

# The site: the page, its script and its WebAssembly, and the licences.
site=$out/site
rm -rf "$site"
mkdir -p "$site/licences"
cp "$out/spheres/spheres.js" "$out/spheres/spheres.wasm" "$site/"
cp "$sdk"/licences/* "$site/licences/"

# The Spheres page (web/spheres/), in place of the SDK's generic one: its
# template with the controls of docs/controls.md, its style and scripts (no
# inline ones, for a strict Content-Security-Policy) and the program's icon.
version=$(sed -nE 's/^project\(spheres VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
homepage=$(sed -nE 's/^set\(SPHERES_HOMEPAGE "([^"]+)".*/\1/p' "$root/cmake/Desktop.cmake")
cmake -DCONTROLS="$root/docs/controls.md" -DTEMPLATE="$root/web/spheres/index.html.in" \
  -DVERSION="$version" -DHOMEPAGE="$homepage" -DPAGE="$site/index.html" \
  -P "$root/web/spheres/render_page.cmake"
cp "$root"/web/spheres/{page.css,page_status.js,page_controls.js,wasm_download.js} "$site/"
cp "$root/data/io.github.spheres.Spheres.svg" "$site/icon.svg"

# The examples beside Spheres, in site/examples/: the gallery of classic GLUT
# programs (examples/gallery/), the C demo and the consumer, each built by
# its own CMakeLists.txt against the SDK (web/examples/CMakeLists.txt), as
# pages from the SDK's generic template, once per recipe in the cache: the
# recipe is the examples' sources, the index page, the toolkit as the SDK
# has it and the Mesa, GLU and GLUT entries.
examples_flags=$(wasm_flags examples)
examples=$(SPHERES_WEB_SDK=$sdk cmake_wasm web-examples "$root/web/examples" \
  --input "$root/web/examples" --input "$root/examples" \
  --input "$sdk/include/spheres-viewer" --input "$sdk/lib/libspheres-viewer.a" \
  --input "$sdk/lib/cmake/SpheresViewer" --input "$sdk/lib/cmake/Modules" \
  --prefix "$mesa" --prefix "$glu" --prefix "$glew" --prefix "$glut" -- \
  -DCMAKE_C_FLAGS_RELEASE="$examples_flags" -DCMAKE_CXX_FLAGS_RELEASE="$examples_flags" \
  --no-warn-unused-cli)
cp -R "$examples" "$site/examples"
echo "Site: $site"
echo "SDK:  $sdk"

if ((serve)); then
  echo "Serving $site at http://127.0.0.1:$port/"
  exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
