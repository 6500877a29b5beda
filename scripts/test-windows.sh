#!/usr/bin/env bash
# The Windows build's test command: installs what is missing, makes the zip
# with scripts/windows.sh (reusing what is built in build-windows/), with the
# display-free unit tests cross-built beside it, and the Linux program
# (scripts/build.sh, in build/); unzips the zip, and on a virtual X display
# of its own runs under Wine, in a Wine prefix of its own
# (build-windows/wine):
#   - the unit tests (unit_tests.exe);
#   - the program from the zip against the Linux one, driven by real X input
#     (tests/windows/program_test.sh);
#   - the C demo of examples/c-demo, built against the zip's SDK with CMake
#     and with pkg-config, against the same demo built for Linux
#     (tests/windows/c_demo_test.sh);
#   - the toolkit built as a DLL against freeglut's DLL, and the C demo on it
#     (tests/windows/dll_test.sh).
# It stops the display and the prefix's Wine processes afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SPHERES_WINDOWS_DIR:-$root/build-windows}
linux_build=${SPHERES_BUILD_DIR:-$root/build}

source "$root/scripts/packages.sh"
"$root/scripts/setup.sh"
ensure_packages wine wine64 unzip
"$root/scripts/windows.sh" --unit-tests
"$root/scripts/build.sh" --target spheres
# The C demo for Linux, against the toolkit that build made, to compare with.
rm -rf "$out/linux-sdk"
cmake --install "$linux_build" --component dev --prefix "$out/linux-sdk" >/dev/null
cmake -S "$root/examples/c-demo" -B "$out/linux-c-demo" -DCMAKE_PREFIX_PATH="$out/linux-sdk" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
cmake --build "$out/linux-c-demo" >/dev/null

zips=("$out"/spheres-*-windows-x86_64.zip)
if ((${#zips[@]} != 1)) || [[ ! -f ${zips[0]} ]]; then
  echo "FAIL: scripts/windows.sh did not leave exactly one zip in $out" >&2
  exit 1
fi
rm -rf "$out/unzipped"
mkdir -p "$out/unzipped"
unzip -q "${zips[0]}" -d "$out/unzipped"
release=$(find "$out/unzipped" -mindepth 1 -maxdepth 1 -type d)

export WINEPREFIX=$out/wine WINEDEBUG=-all
# No .NET and no HTML engine in the prefix: nothing here needs them, and
# Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
source "$root/scripts/xvfb.sh"
start_virtual_display
end_wine() {
  wineserver -k 2>/dev/null || true
  stop_virtual_displays
}
trap end_wine EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
fi
echo "Testing the Windows build under Wine on display $DISPLAY"

source "$root/scripts/named_checks.sh"
# What the zip must hold, whatever else it gains.
zip_contents() {
  local entry missing=0
  for entry in spheres.exe README-Windows.txt LICENSE.txt licences/freeglut-COPYING.txt \
    sdk/include/spheres-viewer/{viewer.h,viewer_state.h,viewer_gl.h,labels.h} \
    sdk/include/GL/freeglut.h sdk/lib/libspheres-viewer.a sdk/lib/libglut.a \
    sdk/lib/cmake/SpheresViewer/SpheresViewerConfig.cmake \
    sdk/lib/pkgconfig/{spheres-viewer,glut,gl}.pc sdk/manual/index.html; do
    [[ -f $release/$entry ]] || { echo "not in the zip: $entry" >&2; missing=1; }
  done
  return "$missing"
}
run "the zip's contents" zip_contents
run "unit tests under Wine" wine "$out/spheres/unit_tests.exe" --gtest_brief=1
run "the program under Wine" "$root/tests/windows/program_test.sh" "$linux_build/spheres" \
  "$release/spheres.exe" "$out/tests/program"
run "the C demo on the SDK under Wine" "$root/tests/windows/c_demo_test.sh" "$release/sdk" \
  "$root/cmake/mingw-w64-x86_64.cmake" "$root" "$out/linux-c-demo/torus" "$out/tests/c-demo"
run "the toolkit as a DLL under Wine" "$root/tests/windows/dll_test.sh" "$out/src/freeglut-3.4.0" \
  "$root/cmake/mingw-w64-x86_64.cmake" "$root" "$out/tests/dll"

end_named_checks "Windows tests"
