#!/usr/bin/env bash
# The names the toolkit library takes from a demo that links it: the symbols
# it defines must be exactly those of exported_symbols.txt, all with C
# linkage, and it must need nothing from the C++ run-time, so that a C demo
# links it with cc.
#
#   exported_symbols_test.sh LIBRARY EXPECTED_LIST
set -euo pipefail
library=$1 expected=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# AddressSanitizer marks each instrumented global with a symbol of its own
# (__odr_asan.NAME); those are the sanitizer build's, not names of the library.
defined=$(nm -g --defined-only "$library" | awk 'NF == 3 {print $3}' | grep -v '^__odr_asan\.' |
  sort -u)
listed=$(grep -v '^#' "$expected" | sort -u)
if [[ $defined != "$listed" ]]; then
  diff <(echo "$listed") <(echo "$defined") | sed -n 's/^> / exported, not listed: /p; s/^< / listed, not exported: /p' >&2
  fail "the library's exported symbols differ from $expected"
fi
cxx_runtime=$(nm -u "$library" | awk '{print $2}' | grep -E '^(_Z|__cxa|__gxx|_Unwind)' | sort -u || true)
[[ -z $cxx_runtime ]] || fail "the library needs the C++ run-time: $cxx_runtime"
echo "$(echo "$defined" | wc -l) exported symbols, as listed; no C++ run-time needed."
