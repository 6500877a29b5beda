#!/usr/bin/env bash
# Builds the Debian packages with CPack, unpacks them into a scratch root with
# dpkg -x, and checks their files and control fields: the program package
# depends on the package of every shared library the program loads, and the
# development package is complete enough to build the consumer example.
#
#   debian_test.sh CMAKE CPACK CXX LINK_FLAGS BUILD_DIR EXAMPLE_DIR WORK_DIR
set -euo pipefail
cmake=$1 cpack=$2 cxx=$3 link_flags=$4 build=$5 example=$6 work=$7
root=$work/root

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$root"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack did not build the packages"; }

program_deb=$(echo "$work"/spheres_*.deb)
dev_deb=$(echo "$work"/libspheres-viewer-dev_*.deb)
[[ -f $program_deb ]] || fail "no spheres package in $work"
[[ -f $dev_deb ]] || fail "no libspheres-viewer-dev package in $work"

field() { dpkg-deb -f "$1" "$2"; }
[[ $(field "$program_deb" Package) == spheres ]] || fail "program package misnamed"
[[ $(field "$dev_deb" Package) == libspheres-viewer-dev ]] || fail "development package misnamed"
for deb in "$program_deb" "$dev_deb"; do
  [[ $(field "$deb" Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "$(basename "$deb"): architecture $(field "$deb" Architecture)"
  [[ -n $(field "$deb" Maintainer) && -n $(field "$deb" Description) ]] ||
    fail "$(basename "$deb"): no maintainer or description"
done

# Each package holds its own part of the install and nothing of the other's.
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|' | sort; }
libdir=/usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
expected_program=/usr/bin/spheres
expected_dev=$(printf '%s\n' /usr/include/spheres-viewer/{labels.h,viewer.h,viewer_state.h} \
  "$libdir/libspheres-viewer.a" \
  "$libdir"/cmake/SpheresViewer/SpheresViewer{Config,ConfigVersion,Targets}.cmake \
  "$libdir/pkgconfig/spheres-viewer.pc" | sort)
[[ $(files "$program_deb") == "$expected_program" ]] ||
  fail "program package holds: $(files "$program_deb" | tr '\n' ' ')"
diff <(echo "$expected_dev") <(files "$dev_deb" | grep -v 'SpheresViewerTargets-.*\.cmake$') ||
  fail "development package files differ (< expected, > packaged)"
files "$dev_deb" | grep -q 'SpheresViewerTargets-.*\.cmake$' ||
  fail "development package has no per-configuration targets file"

dpkg -x "$program_deb" "$root"
dpkg -x "$dev_deb" "$root"
[[ -x $root/usr/bin/spheres ]] || fail "spheres is not executable in the unpacked root"

# The package that owns a library file; with a merged /usr, dpkg knows each
# file under one of its two names only.
owner() {
  local path=$1 real
  real=$(realpath "$path")
  for candidate in "$path" "$real" "${real#/usr}" "/usr$path"; do
    dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
  done
  return 1
}
depends=$(field "$program_deb" Depends)
echo "spheres Depends: $depends"
[[ $depends == *libglut3* ]] || fail "spheres does not depend on the GLUT library"
program=$root/usr/bin/spheres
for needed in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
  path=$(ldd "$program" | awk -v lib="$needed" '$1 == lib {print $3}')
  [[ -n $path ]] || fail "$needed, needed by spheres, is not found on this machine"
  package=$(owner "$path") || fail "no package owns $path"
  tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qx "$package" ||
    fail "spheres needs $needed from $package, which Depends does not name"
done

dev_depends=$(field "$dev_deb" Depends)
echo "libspheres-viewer-dev Depends: $dev_depends"
[[ $dev_depends == *libglut-dev* && $dev_depends == *libgl-dev* ]] ||
  fail "libspheres-viewer-dev does not depend on the GLUT and OpenGL development packages"

# The unpacked development package serves as the prefix of a real build.
"$cmake" -S "$example" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "the consumer does not configure against the package"; }
found=$(sed -n 's/^SpheresViewer_DIR:PATH=//p' "$work/consumer/CMakeCache.txt")
[[ $found == "$root"/* ]] || fail "SpheresViewer found in '$found', not in $root"
"$cmake" --build "$work/consumer" >"$work/build.log" ||
  { cat "$work/build.log"; fail "the consumer does not build against the package"; }
echo "Both packages unpacked into $root hold their files, and the consumer builds against them."
