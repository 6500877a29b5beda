#!/usr/bin/env bash
# The Windows release, cross-built with MinGW-w64: installs what is missing,
# fetches freeglut's source from Debian's source archive and builds it as a
# static library, cross-builds the program and the toolkit, and leaves one zip
# in $SPHERES_WINDOWS_DIR (default build-windows/), named with the version:
#
#   spheres-VERSION-windows-x86_64/
#     spheres.exe                 imports only Windows system DLLs
#     README-Windows.txt          how to run it, how to build a demo on the SDK
#     LICENSE.txt, licences/freeglut-COPYING.txt
#     sdk/include/spheres-viewer/ the toolkit's headers
#     sdk/include/GL/             freeglut's headers
#     sdk/manual/                 the toolkit's reference manual (HTML)
#     sdk/lib/                    libspheres-viewer.a, libglut.a (freeglut),
#                                 cmake/SpheresViewer/, cmake/FreeGLUT/,
#                                 pkgconfig/{spheres-viewer,glut,gl}.pc
#
# What is built is reused: a second run rebuilds only what changed.  With
# --unit-tests it also cross-builds the display-free unit tests, against
# GoogleTest's source from Debian's archive (build-windows/spheres/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SPHERES_WINDOWS_DIR:-$root/build-windows}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
unit_tests=OFF
[[ ${1:-} == --unit-tests ]] && unit_tests=ON

source "$root/scripts/debian-source.sh"
ensure_packages mingw-w64 cmake make pkg-config dpkg-dev zip doxygen
mkdir -p "$out"

# Release builds: the zip is for people to run.
cross_configure() {  # source build options...
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    "$@" >"$build.configure.log" || { cat "$build.configure.log" >&2; return 1; }
}

# freeglut, static, named glut as on Linux: GL/glut.h, libglut.a and glut.pc
# are what CMake's FindGLUT and the toolkit's pkg-config module look for.
freeglut=$out/freeglut
if [[ ! -f $freeglut/lib/libglut.a ]]; then
  echo "Building freeglut for Windows"
  freeglut_source=$(debian_source freeglut "$out/src")
  cross_configure "$freeglut_source" "$out/freeglut-build" -DCMAKE_INSTALL_PREFIX="$freeglut" \
    -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
    -DFREEGLUT_REPLACE_GLUT=ON
  cmake --build "$out/freeglut-build" -j2 >"$out/freeglut-build.log" 2>&1 ||
    { tail -40 "$out/freeglut-build.log" >&2; exit 1; }
  cmake --install "$out/freeglut-build" >/dev/null
  cp "$freeglut_source/COPYING" "$freeglut/COPYING"
fi

# The program and the toolkit, with the unit tests when asked.
build=$out/spheres
options=(-DCMAKE_PREFIX_PATH="$freeglut" -DBUILD_TESTING="$unit_tests")
targets=(spheres spheres-viewer spheres-viewer-manual)
if [[ $unit_tests == ON ]]; then
  googletest=$out/googletest
  if [[ ! -f $googletest/lib/libgtest.a ]]; then
    echo "Building GoogleTest for Windows"
    googletest_source=$(debian_source googletest "$out/src")
    cross_configure "$googletest_source" "$out/googletest-build" \
      -DCMAKE_INSTALL_PREFIX="$googletest" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
    cmake --build "$out/googletest-build" -j2 >"$out/googletest-build.log" 2>&1 ||
      { tail -40 "$out/googletest-build.log" >&2; exit 1; }
    cmake --install "$out/googletest-build" >/dev/null
  fi
  options=(-DCMAKE_PREFIX_PATH="$freeglut;$googletest" -DBUILD_TESTING=ON)
  targets+=(unit_tests)
fi
echo "Cross-building Spheres for Windows in $build"
cross_configure "$root" "$build" "${options[@]}"
cmake --build "$build" -j2 --target "${targets[@]}"

# The zip, staged afresh each time.
version=$(sed -nE 's/^project\(spheres VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
name=spheres-$version-windows-x86_64
stage=$out/stage/$name
rm -rf "$out/stage"
mkdir -p "$stage/licences" "$stage/sdk/lib/pkgconfig"
cp "$build/spheres.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/spheres.exe"
# Windows text files: CRLF line ends.
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
sed 's/$/\r/' "$freeglut/COPYING" >"$stage/licences/freeglut-COPYING.txt"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$root/data/README-Windows.txt" >"$stage/README-Windows.txt"

# The SDK: the toolkit's install, then freeglut's, with pkg-config modules
# that find their prefix from where they lie, and a module `gl` for
# Windows' OpenGL, which spheres-viewer.pc requires.
cmake --install "$build" --component dev --prefix "$stage/sdk" >/dev/null
# The reference manual to sdk/manual/; the rest of share/ is the Debian
# package's copyright and changelog.
mv "$stage/sdk/share/doc/libspheres-viewer-dev/html" "$stage/sdk/manual"
rm -rf "$stage/sdk/share"
cp -r "$freeglut/include" "$stage/sdk/"
cp "$freeglut/lib/libglut.a" "$stage/sdk/lib/"
cp -r "$freeglut/lib/cmake" "$stage/sdk/lib/"
sed -E -e 's|^prefix=.*|prefix=${pcfiledir}/../..|' -e 's|^libdir=.*|libdir=${prefix}/lib|' \
  "$freeglut/lib/pkgconfig/glut.pc" >"$stage/sdk/lib/pkgconfig/glut.pc"
cat >"$stage/sdk/lib/pkgconfig/gl.pc" <<PC
Name: gl
Description: OpenGL, as Windows provides it (opengl32.dll)
Version: 1.1
Libs: -lopengl32
PC

rm -f "$out"/*.zip
(cd "$out/stage" && zip -qrX9 "$out/$name.zip" "$name")
echo "Windows release: $out/$name.zip"
