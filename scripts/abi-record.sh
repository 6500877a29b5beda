#!/usr/bin/env bash
# Writes the ABI record of the shared toolkit library that
# tests/package/abi_test.sh compares every build with: builds the library
# alone, as the packages build it (RelWithDebInfo, BUILD_SHARED_LIBS=ON), in
# $SPHERES_ABI_BUILD_DIR (default build-abi/), and writes abigail's abidw
# description of it, its exported names and the types they reach, to
# tests/package/libspheres-viewer.abi.  Run at the release of a new soname
# (and only then: within one soname the record stays that of its first
# release), and commit the record with the release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_ABI_BUILD_DIR:-$root/build-abi}
record=$root/tests/package/libspheres-viewer.abi
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target spheres-viewer -j"$(nproc)"
library=$(find "$build" -maxdepth 1 -name 'libspheres-viewer.so.*' -type f | head -1)
[[ -n $library ]] || { echo "no shared library built in $build" >&2; exit 1; }
# No paths or line numbers: the record changes only when the ABI does.
abidw --no-corpus-path --no-comp-dir-path --no-show-locs --drop-undefined-syms \
  --exported-interfaces-only --type-id-style hash --out-file "$record" "$library"
echo "Wrote the ABI of $(objdump -p "$library" | awk '$1 == "SONAME" {print $2}') to $record"
