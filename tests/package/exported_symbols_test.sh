#!/usr/bin/env bash
# The names the toolkit library takes from a demo that links it: the symbols
# a static library defines must be exactly those of exported_symbols.txt, and
# a shared library's dynamic symbols exactly those not marked "static" there,
# all with C linkage; the library must need nothing from the C++ run-time, so
# that a C demo links it with cc.  A shared library must also carry the
# soname libspheres-viewer.so.1.
#
#   exported_symbols_test.sh LIBRARY EXPECTED_LIST
set -euo pipefail
library=$1 expected=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ -f $library ]] || fail "no library at $library"
if [[ $library == *.a ]]; then
  kind=static
  # AddressSanitizer marks each instrumented global with a symbol of its own
  # (__odr_asan.NAME); those are the sanitizer build's, not names of the
  # library.
  defined=$(nm -g --defined-only "$library" | awk 'NF == 3 {print $3}' | grep -v '^__odr_asan\.' |
    sort -u)
  listed=$(grep -v '^#' "$expected" | awk 'NF {print $1}' | sort -u)
  undefined=$(nm -u "$library" | awk '{print $2}')
else
  kind=shared
  soname=$(objdump -p "$library" | awk '$1 == "SONAME" {print $2}')
  [[ $soname == libspheres-viewer.so.1 ]] || fail "the shared library's soname is '$soname'"
  # Without a version script the linker adds its markers of the data and bss
  # ends; they are in every shared library, not names of this one.
  defined=$(nm -D --defined-only --without-symbol-versions "$library" | awk 'NF == 3 {print $3}' |
    grep -vx -e __bss_start -e _edata -e _end | sort -u)
  listed=$(grep -v '^#' "$expected" | awk 'NF && $2 != "static" {print $1}' | sort -u)
  # __cxa_finalize is the C library's: the start files of every shared
  # object call it, to run its destructors at dlclose.
  undefined=$(nm -D -u --without-symbol-versions "$library" | awk '{print $2}' |
    grep -vx __cxa_finalize || true)
  needed=$(objdump -p "$library" | awk '$1 == "NEEDED" {print $2}')
  ! grep -E '^lib(stdc\+\+|gcc_s)\.' <<<"$needed" >/dev/null ||
    fail "the shared library loads the C++ run-time: ${needed//$'\n'/ }"
fi
if [[ $defined != "$listed" ]]; then
  diff <(echo "$listed") <(echo "$defined") | sed -n 's/^> / exported, not listed: /p; s/^< / listed, not exported: /p' >&2
  fail "the $kind library's exported symbols differ from $expected"
fi
cxx_runtime=$(echo "$undefined" | grep -E '^(_Z|__cxa|__gxx|_Unwind)' | sort -u || true)
[[ -z $cxx_runtime ]] || fail "the library needs the C++ run-time: $cxx_runtime"
echo "The $kind library exports $(echo "$defined" | wc -l) symbols, as listed; no C++ run-time needed."
