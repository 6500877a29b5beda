#!/usr/bin/env bash
# Sourced: a test command's checks, each run by name and timed, the failures
# kept for the end.
#   run NAME COMMAND...   runs the command, prints "passed: NAME (T s)" or
#                         "FAILED: NAME (T s)", and goes on either way
#   end_named_checks WHAT prints "All WHAT passed." and returns 0, or names
#                         the checks that failed and returns 1
failed=()
run() {  # name command...
  local name=$1 start=$SECONDS
  shift
  if "$@"; then
    echo "passed: $name ($((SECONDS - start)) s)"
  else
    echo "FAILED: $name ($((SECONDS - start)) s)"
    failed+=("$name")
  fi
}

end_named_checks() {  # what
  ((${#failed[@]} == 0)) || { echo "${1^} failed: ${failed[*]}" >&2; return 1; }
  echo "All $1 passed."
}
