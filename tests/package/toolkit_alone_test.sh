#!/usr/bin/env bash
# The toolkit alone, as a packager or a demo's author builds it: a configure
# with BUILD_TESTING=OFF that could not find GoogleTest, Google Benchmark or
# the X libraries the tests use, a build of the target spheres-viewer only,
# and `cmake --install`, which then installs the toolkit and nothing else.
#
#   toolkit_alone_test.sh CMAKE SOURCE_DIR WORK_DIR
set -euo pipefail
cmake=$1 source=$2 work=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
"$cmake" -S "$source" -B "$work/build" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "BUILD_TESTING=OFF does not configure without the test tools"; }
"$cmake" --build "$work/build" --target spheres-viewer -j2 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the target spheres-viewer does not build"; }
[[ -e $work/build/spheres ]] && fail "building spheres-viewer built the program too"
"$cmake" --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install fails after a build of the toolkit alone"; }
installed=$(cd "$work/prefix" && find . -type f | sed 's|^\./||' | sort)
echo "$installed"
grep -q '^lib/libspheres-viewer\.a$' <<<"$installed" || fail "the library is not installed"
grep -q '^lib/pkgconfig/spheres-viewer\.pc$' <<<"$installed" || fail "no pkg-config module"
grep -q '^include/spheres-viewer/viewer\.h$' <<<"$installed" || fail "no viewer.h"
grep -q '^lib/cmake/SpheresViewer/SpheresViewerConfig\.cmake$' <<<"$installed" ||
  fail "no CMake package"
grep -q '^bin/' <<<"$installed" && fail "the program was installed without being built"
echo "The toolkit built and installed alone, configured without the test tools."
