#!/usr/bin/env bash
# Every program of the gallery builds with the C compiler alone and Debian's
# pkg-config modules, two ways:
#   - with exactly the line at the head of each file,
#       cc PROGRAM.c $(pkg-config --cflags --libs glut glu gl) -lm
#     (glew first, for a program on GLEW; CC for cc), run in a directory of
#     its own so that its a.out is kept apart;
#   - as C99 with -Wall -Wextra -pedantic -Werror: no warning at all.
#
#   gallery_cc_build.sh CC GALLERY_DIR WORK_DIR
set -euo pipefail
cc=$1 gallery=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../windows/checks.sh"
fresh_work_dir "$work"
count=0
for source in "$gallery"/*.c; do
  name=$(basename "$source" .c)
  count=$((count + 1))
  mkdir -p "$work/$name"
  modules="glut glu gl"
  grep -qF "Build: cc $name.c \$(pkg-config --cflags --libs glew glut glu gl) -lm" "$source" &&
    modules="glew glut glu gl"
  grep -qF "Build: cc $name.c \$(pkg-config --cflags --libs $modules) -lm" "$source" ||
    { fail "$name.c does not give its build line at its head"; continue; }
  # shellcheck disable=SC2086  # the modules are separate words
  flags=$(pkg-config --cflags --libs $modules) || { fail "pkg-config has no $modules"; continue; }
  # shellcheck disable=SC2086  # pkg-config prints several words on purpose
  if ! (cd "$work/$name" && "$cc" "$source" $flags -lm) >"$work/$name.log" 2>&1 ||
    [[ ! -x $work/$name/a.out ]]; then
    cat "$work/$name.log"
    fail "$name.c does not build with its build line"
  fi
  # shellcheck disable=SC2086
  "$cc" -std=c99 -Wall -Wextra -pedantic -Werror -o "$work/$name/strict" "$source" $flags -lm \
    >"$work/$name-strict.log" 2>&1 || { cat "$work/$name-strict.log"; fail "$name.c has warnings"; }
done
((count > 0)) || fail "no C files in $gallery"
end_checks
echo "All $count programs of the gallery build with cc and pkg-config, without a warning."
