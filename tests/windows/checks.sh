#!/usr/bin/env bash
# Sourced: what every Windows test script starts with.
#   fail MESSAGE...     reports a failed check and goes on; the script ends
#                       with `end_checks`, which exits 1 after any failure
#   fresh_work_dir DIR  an empty work directory
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
end_checks() {
  ((failures == 0)) || exit 1
}
fresh_work_dir() {
  rm -rf "$1"
  mkdir -p "$1"
}
