#!/usr/bin/env bash
# Installs the project into a scratch prefix, builds the consumer example
# against the installed SpheresViewer package alone, and runs it on DISPLAY:
# it exits 0 only when the toolkit drew its axes into the demo's window.
#
#   consumer_test.sh CMAKE CXX CC LINK_FLAGS BUILD_DIR EXAMPLE_DIR WORK_DIR
set -euo pipefail
cmake=$1 cxx=$2 cc=$3 link_flags=$4 build=$5 example=$6 work=$7
prefix=$work/prefix

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ -x $prefix/bin/spheres ]] || fail "the program is not installed in $prefix/bin"

# Each public header compiles on its own from the installed include directory,
# so none of them reaches for a header that stayed in the source tree, as C99
# and as C++17: the C++ compile sees the C declarations the library defines.
include_dir=$prefix/include/spheres-viewer
for header in viewer.h viewer_state.h viewer_gl.h labels.h; do
  [[ -f $include_dir/$header ]] || fail "$header is not installed in $include_dir"
  echo "#include \"$header\"" | "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -Werror \
    -I"$include_dir" -x c++ - || fail "$header does not compile on its own as C++17"
  echo "#include \"$header\"" | "$cc" -std=c99 -pedantic -fsyntax-only -Wall -Wextra -Werror \
    -I"$include_dir" -x c - || fail "$header does not compile on its own as C99"
done

# The package registry and the system prefixes could hold another copy of
# the package: the configuration must come from the scratch prefix.
"$cmake" -S "$example" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="-Wall -Wextra" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "the consumer does not configure"; }
found=$(sed -n 's/^SpheresViewer_DIR:PATH=//p' "$work/consumer/CMakeCache.txt")
[[ $found == "$prefix"/* ]] || fail "SpheresViewer found in '$found', not in $prefix"
"$cmake" --build "$work/consumer" >"$work/build.log" ||
  { cat "$work/build.log"; fail "the consumer does not build"; }

status=0
timeout 60 "$work/consumer/teapot" --frames 10 || status=$?
((status == 0)) || fail "the consumer exited with status $status (it exits 1 when it sees no x axis)"
echo "The consumer built against $prefix ran and drew the toolkit's axes."
