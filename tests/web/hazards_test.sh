#!/usr/bin/env bash
# Bad input stays harmless: the programs of tests/web/hazards/ (a display
# mode nothing can give, a menu entry that exits with a status of its own, a
# window destroyed from its own callback) built for Linux against Debian's
# freeglut and for the page against the web SDK (emcc and pkg-config, at -O1:
# a link of seconds without wasm-opt), each side driven by real input
# (hazards_linux.sh on $DISPLAY, hazards_session.mjs in each browser named).
# The Linux programs are the reference: the exit statuses, the windows left,
# and the colours the windows show must be the same on both sides.  One more,
# a burst of moves waiting for one turn (stale_motion), is the page's alone.
#
#   hazards_test.sh SDK_DIR WORK_DIR BROWSER...     (emcc on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sdk_pages.sh"
sdk_test_args "$@"
programs=(display_mode menu_exit destroy_window stale_motion)
# stale_motion is the page's alone: it needs moves held back for one turn
# of the loop, which the page's animation frames can be and X cannot.
page_only=" stale_motion "

# Both builds of each program at once: the page's links take seconds each.
pids=()
for name in "${programs[@]}"; do
  mkdir -p "$work/bin"
  if [[ $page_only != *" $name "* ]]; then
    # shellcheck disable=SC2046  # pkg-config prints several words on purpose
    cc -std=c99 -Wall -Wextra -Werror -o "$work/bin/$name" "$here/hazards/$name.c" \
      $(pkg-config --cflags --libs glut gl) >"$work/$name.linux-build.log" 2>&1 &
    pids+=($!)
  fi
  sdk_page "$here/hazards/$name.c" "$work/pages/$name/index.html" "$work/$name.page-build.log" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || { cat "$work"/*-build.log; echo "FAIL: the bad-input programs do not all build"; exit 1; }
done

"$here/hazards_linux.sh" "$work/bin" "$work" || fail "the Linux side (above)"
for browser in "${browsers[@]}"; do
  mkdir -p "$work/$browser"
  node "$here/hazards_session.mjs" "$work/pages" "$work/$browser" "$browser" || fail "the page in $browser (above)"
  [[ -f $work/$browser/page.results ]] || continue
  if ! differences=$(diff <(sort "$work/linux.results") <(sort "$work/$browser/page.results")); then
    fail "what the page shows in $browser differs from the Linux programs (< Linux, > page):"
    echo "$differences" >&2
  fi
done
end_checks
echo "Bad input stays harmless, on Linux and in the page (${browsers[*]}): the exit statuses" \
  "$(awk '/\.status/ { printf "%s%s", sep, $2; sep = ", " }' "$work/linux.results")," \
  "the windows left and their colours the same on both sides."
