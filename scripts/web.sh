#!/usr/bin/env bash
# The web build: Spheres as a page, drawn by Mesa's OpenGL built for
# WebAssembly, and the toolkit's web SDK.  Installs what is missing, gets
# Mesa's source from Debian's source archive, patches and builds it once per
# recipe (web/mesa/, cached outside the clone), builds the browser GLUT
# (web/glut/), the toolkit and the program with emcc, and leaves in
# $SPHERES_WEB_DIR (default build-web/):
#
#   site/   index.html (web/spheres/: the Spheres page, with its CSS, scripts
#           and icon), spheres.js, spheres.wasm: for any static web server;
#           licences/ (Spheres' and Mesa's)
#   sdk/    include/spheres-viewer/, include/GL/ (gl.h, osmesa.h, glut.h),
#           lib/libspheres-viewer.a, lib/libOSMesa.a (and libGL.a, the same),
#           lib/libspheres-glut.a, lib/spheres-web/ (glut_page.js, page.html),
#           lib/cmake/SpheresViewer/, lib/pkgconfig/{spheres-viewer,glut,gl}.pc,
#           licences/
#
#   scripts/web.sh --serve [PORT]   builds, then serves site/ on 127.0.0.1
#                                   (default port 8025) and prints its address
#
# Knobs (environment), for the benchmark's levers; each Mesa variant is a
# cache entry of its own (web/mesa/build.sh), each build directory is
# $SPHERES_WEB_DIR's:
#   SPHERES_WEB_MESA_OPT  Mesa's optimisation level: 3 (default), 2, s, z
#   SPHERES_WEB_OPT       the toolkit's and the program's, compile and link:
#                         3 (default), 2, s, z, 0 (a fast link, no wasm-opt)
#   SPHERES_WEB_SIMD      1: -msimd128, for Mesa and the program
#   SPHERES_WEB_LTO       1: link-time optimisation, for Mesa and the program
#   SPHERES_CACHE         the cache (default ${XDG_CACHE_HOME:-~/.cache}/spheres)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SPHERES_WEB_DIR:-$root/build-web}
serve=0 port=8025
if [[ ${1:-} == --serve ]]; then
  serve=1
  [[ -n ${2:-} ]] && port=$2
fi

source "$root/scripts/debian-source.sh"
source "$root/web/mesa/build.sh"
# doxygen: the project's configure makes the toolkit's manual, for the web too.
ensure_packages emscripten meson ninja-build python3-mako bison flex cmake make pkg-config \
  dpkg-dev patch doxygen
# Debian's emscripten finds its node modules (acorn...) there when the node
# first on PATH is not Debian's own; Mesa's generators need Debian's python3.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PATH=/usr/bin:$PATH
mkdir -p "$out"

mesa=$(mesa_wasm)

opt=${SPHERES_WEB_OPT:-3}
flags="-O$opt"
[[ ${SPHERES_WEB_SIMD:-0} == 1 ]] && flags+=" -msimd128"
[[ ${SPHERES_WEB_LTO:-0} == 1 ]] && flags+=" -flto"
# What every page needs at its link, beside the browser GLUT's JS library
# and page template: a runtime that ends (exit, or a return from main, reach
# the page's Module.onExit), a heap that grows as Mesa asks, and the page
# made from the template as is (emscripten 3.1.6's HTML minifier fails).
page_settings="-sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0"

configure() {  # source build options...
  local source=$1 build=$2
  shift 2
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" --no-warn-unused-cli \
    "$@" >"$build.configure.log" 2>&1 || { cat "$build.configure.log" >&2; return 1; }
}

# The SDK, staged afresh: Mesa, the browser GLUT, then the toolkit on them.
sdk=$out/sdk
rm -rf "$sdk"
mkdir -p "$sdk/include/GL" "$sdk/lib/pkgconfig" "$sdk/licences"
# Copies keep their times, so that a staged SDK rebuilds nothing.
cp -p "$mesa"/include/GL/{gl.h,glext.h,osmesa.h} "$sdk/include/GL/"
cp -p "$mesa/lib/libOSMesa.a" "$sdk/lib/"
ln -s libOSMesa.a "$sdk/lib/libGL.a"
cp "$mesa/COPYING" "$sdk/licences/mesa-license.rst"
cp "$root/LICENSE" "$sdk/licences/spheres-LICENSE.txt"

echo "Building freeglut for the browser"
freeglut_source=$(debian_source freeglut "${SPHERES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spheres}/src")
configure "$root/web" "$out/glut" -DMESA_PREFIX="$mesa" -DFREEGLUT_SOURCE="$freeglut_source" \
  -DCMAKE_INSTALL_PREFIX="$sdk"
cmake --build "$out/glut" -j2 >"$out/glut.build.log" 2>&1 || { cat "$out/glut.build.log" >&2; exit 1; }
cmake --install "$out/glut" >/dev/null

# The toolkit and the program: the project itself, with Mesa as its OpenGL and
# the browser GLUT as its GLUT, the program linked as a page.
echo "Building Spheres for the web in $out/spheres"
page_link="--js-library $sdk/lib/spheres-web/freeglut_browser.js --shell-file $sdk/lib/spheres-web/page.html $page_settings"
configure "$root" "$out/spheres" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX="$sdk" \
  -DCMAKE_MODULE_PATH="$root/web/cmake" -DOPENGL_INCLUDE_DIR="$sdk/include" \
  -DOPENGL_gl_LIBRARY="$sdk/lib/libOSMesa.a" \
  -DGLUT_INCLUDE_DIR="$sdk/include" -DGLUT_glut_LIBRARY="$sdk/lib/libfreeglut.a" \
  -DCMAKE_EXECUTABLE_SUFFIX_CXX=.html -DCMAKE_EXE_LINKER_FLAGS="$page_link"
# The page template and the JS library are link inputs CMake does not track:
# a change to either relinks the page.
page_inputs=$(cat "$sdk"/lib/spheres-web/* | sha256sum | cut -c1-16)
if [[ $(cat "$out/spheres/page-inputs" 2>/dev/null) != "$page_inputs" ]]; then
  rm -f "$out/spheres/spheres.html"
  echo "$page_inputs" >"$out/spheres/page-inputs"
fi
start=$SECONDS
cmake --build "$out/spheres" -j2 --target spheres spheres-viewer
echo "Built in $((SECONDS - start)) s"
cmake --install "$out/spheres" --component dev >/dev/null

# The SDK's own CMake package and pkg-config modules, in place of those made
# for Linux: they name the SDK's GL and GLUT, and carry the page's link options.
version=$(sed -nE 's/^project\(spheres VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
mesa_version=$(basename "$(dirname "$mesa")" | cut -d- -f1)
rm -rf "$sdk/share"
sed "s|@PAGE_SETTINGS@|${page_settings// /;}|" "$root/web/sdk/SpheresViewerConfig.cmake" \
  >"$sdk/lib/cmake/SpheresViewer/SpheresViewerConfig.cmake"
for module in glut gl; do
  sed -e "s|@PAGE_SETTINGS@|$page_settings|" -e "s|@VERSION@|$version|" \
    -e "s|@MESA_VERSION@|$mesa_version|" "$root/web/sdk/$module.pc" >"$sdk/lib/pkgconfig/$module.pc"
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
homepage=$(sed -nE 's/^set\(SPHERES_HOMEPAGE "([^"]+)".*/\1/p' "$root/cmake/Desktop.cmake")
cmake -DCONTROLS="$root/docs/controls.md" -DTEMPLATE="$root/web/spheres/index.html.in" \
  -DVERSION="$version" -DHOMEPAGE="$homepage" -DPAGE="$site/index.html" \
  -P "$root/web/spheres/render_page.cmake"
cp "$root"/web/spheres/{page.css,page_status.js,wasm_download.js} "$site/"
cp "$root/data/io.github.spheres.Spheres.svg" "$site/icon.svg"
echo "Site: $site"
echo "SDK:  $sdk"

if ((serve)); then
  echo "Serving $site at http://127.0.0.1:$port/"
  exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
