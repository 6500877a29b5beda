#!/usr/bin/env bash
# The shared library's ABI against the record of its release
# (libspheres-viewer.abi, written by scripts/abi-record.sh): abidiff compares
# every exported function and variable, and every type they reach, with the
# record.  Names added since are allowed; any other change (a name removed, a
# parameter or return type changed, a record's layout changed) breaks the
# programs linked against the library and fails, unless the library's soname
# differs from the record's, which declares the break.
#
#   abi_test.sh LIBRARY RECORD
set -euo pipefail
library=$1 record=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v abidiff >/dev/null || fail "abidiff is not installed (scripts/setup.sh installs abigail-tools)"
[[ -f $library ]] || fail "no library at $library"
[[ -f $record ]] || fail "no ABI record at $record"

soname=$(objdump -p "$library" | awk '$1 == "SONAME" {print $2}')
recorded=$(sed -n "s/^<abi-corpus [^>]*soname='\([^']*\)'.*/\1/p" "$record")
[[ -n $soname && -n $recorded ]] || fail "no soname in $library or in $record"

# abidiff's status is a bit set: 1 an error of its own, 2 a usage error, 4 an
# ABI change, 8 a change that is incompatible.  Added names are not reported.
status=0
abidiff --no-added-syms "$record" "$library" >"$library.abidiff" 2>&1 || status=$?
cat "$library.abidiff"
((status & 3)) && fail "abidiff could not compare $library with $record (status $status)"
if ((status == 0)); then
  echo "The ABI of $soname is the recorded one, or adds to it."
elif [[ $soname != "$recorded" ]]; then
  echo "The ABI changed with the soname ($recorded to $soname): record the new one at its release."
else
  fail "$soname changed its ABI without a new soname (abidiff status $status, report above)"
fi
