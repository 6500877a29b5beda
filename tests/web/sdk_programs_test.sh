#!/usr/bin/env bash
# Whole programs on the web SDK, each built with nothing but the one emcc
# line of the guide (pkg-config's modules, at -O1: a link of seconds), each
# against the same program on Linux under softpipe:
#   - gl_info (tests/web/sdk_programs/gl_info.c): the OpenGL of every kind
#     of context a program can ask GLUT for, up to 3.3 core, as GLEW and
#     glGetString see it.  What the page prints must be what Linux prints,
#     line for line (versions, profiles, extensions, every function GLEW
#     looks for found, glutGetProcAddress's answers), but two extensions
#     with functions that Mesa lacks (below); and neither side may miss a
#     function of a version or of another extension.  docs/web-opengl.md,
#     the guide's list, must be what the page prints.
#   - big_data (tests/web/sdk_programs/big_data.c): 40 MiB of static data,
#     more than emcc's default memory: it links with the one line and draws
#     what Linux draws, byte for byte.
#   - glsl (examples/gallery/glsl.c) with its texture file on the emcc line
#     (--preload-file tiles.ppm): draws its texture as on Linux; and built
#     without it, against the Linux program run where the file is not: both
#     draw the same untextured cube, and the page says on its console what
#     Linux says on stderr, that fopen found no tiles.ppm.
# The pictures are compared as the gallery's are (gallery_web_test.sh).
#
#   sdk_programs_test.sh SDK_DIR GALLERY_BUILD_DIR WORK_DIR BROWSER...
# GALLERY_BUILD_DIR holds the Linux gallery's programs (glsl, and tiles.ppm
# beside it); $DISPLAY is an X server with no window manager; emcc on PATH.
set -euo pipefail
sdk=$1 gallery_build=$2 work=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
gallery=$here/../../examples/gallery
programs=$here/sdk_programs
source "$here/../windows/checks.sh"
fresh_work_dir "$work"
# Absolute paths: the builds run in directories of their own.
sdk=$(cd "$sdk" && pwd) gallery_build=$(cd "$gallery_build" && pwd) work=$(cd "$work" && pwd)
mkdir -p "$work/bin" "$work/pages" "$work/missing-pages" "$work/missing-bin"

# The one line, in a directory of its own: emcc SOURCE $(pkg-config ...) ARG...
one_line() {  # directory source modules arg...
  local directory=$1 source=$2 modules=$3
  shift 3
  # shellcheck disable=SC2016  # the inner shell expands them
  (cd "$directory" && env -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR \
    PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" bash -c \
    'emcc "$1" $(pkg-config --cflags --libs --static $2) -O1 "${@:3}"' - "$source" "$modules" "$@")
}
mkdir -p "$work/pages/gl_info" "$work/pages/big_data" "$work/pages/glsl" "$work/missing-pages/glsl"
pids=()
one_line "$work/pages/gl_info" "$programs/gl_info.c" "glew glut glu gl" -o index.html \
  >"$work/gl_info.page-build.log" 2>&1 &
pids+=($!)
one_line "$work/pages/big_data" "$programs/big_data.c" "glut gl" -o index.html \
  >"$work/big_data.page-build.log" 2>&1 &
pids+=($!)
# The texture by a path relative to the directory emcc runs in: the page
# has it at the same path relative to its working directory.
cp "$gallery/tiles.ppm" "$work/pages/glsl/"
one_line "$work/pages/glsl" "$gallery/glsl.c" "glew glut glu gl" --preload-file tiles.ppm \
  -o index.html >"$work/glsl.page-build.log" 2>&1 &
pids+=($!)
one_line "$work/missing-pages/glsl" "$gallery/glsl.c" "glew glut glu gl" -o index.html \
  >"$work/glsl-missing.page-build.log" 2>&1 &
pids+=($!)
# shellcheck disable=SC2046  # pkg-config prints several words on purpose
cc -std=c99 -Wall -Wextra -Werror -o "$work/bin/gl_info" "$programs/gl_info.c" \
  $(pkg-config --cflags --libs glew glut glu gl) >"$work/gl_info.linux-build.log" 2>&1 &
pids+=($!)
# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -Werror -o "$work/bin/big_data" "$programs/big_data.c" \
  $(pkg-config --cflags --libs glut gl) >"$work/big_data.linux-build.log" 2>&1 &
pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid" || { cat "$work"/*-build.log; echo "FAIL: the programs do not all build"; exit 1; }
done
[[ -f $work/pages/glsl/index.data ]] || fail "emcc --preload-file made no index.data beside the page"
# The Linux glsl where no tiles.ppm lies beside it.
cp "$gallery_build/glsl" "$work/missing-bin/"

# gl_info: the same lines on both sides, but two extensions
# GLEW finds whole only on Linux: GLEW's lists of their functions name some
# that Mesa 22.3.6 does not have (glVertexWeighthNV and glVertexWeighthvNV
# of NV_half_float, fourteen of EXT_direct_state_access, such as
# glNamedFramebufferTextureEXT), for which Linux's glXGetProcAddress gives
# a stub, as it does for any name, and OSMesaGetProcAddress nothing.
lacking='^unloaded GL_(EXT_direct_state_access|NV_half_float)$'
page_lines() {  # file
  grep -Ev "$lacking" "$1"
}

# The guide's list of what the page gives (docs/web-opengl.md), made from
# what gl_info prints: the first context of each profile.
opengl_page() {  # gl_info's output
  awk '
    BEGIN {
      print "# OpenGL in the page: versions and extensions"
      print ""
      print "What a program gets in the page, read from the page itself by"
      print "`tests/web/sdk_programs/gl_info.c` (built with the one emcc line of the"
      print "[web guide](web.md#opengl-in-the-page)). `tests/web/sdk_programs_test.sh` makes this file"
      print "from the page anew, as `WORK_DIR/web-opengl.md`, and fails when it differs from this one."
    }
    $1 == "context" { asked = $2 == "-" ? "nothing asked" : $2 " " $3 }
    $1 == "version" { sub(/^version /, ""); version = $0 }
    $1 == "glsl" { glsl = $2 }
    $1 == "profile" { profile = $2; show = !(profile in shown); shown[profile] = 1 }
    $1 == "extensions" && show {
      print ""
      print "## The " profile " profile"
      print ""
      print "OpenGL " version ", GLSL " glsl " (the first context asked for: " asked "). " $2 " extensions:"
      print ""
    }
    $1 == "extension" && show { print "- `" $2 "`" }
  ' "$1"
}
GALLIUM_DRIVER=softpipe "$work/bin/gl_info" >"$work/gl_info.linux" 2>"$work/gl_info.linux.err" ||
  fail "gl_info on Linux ended with status $?"
for browser in "$@"; do
  node "$here/console_session.mjs" "$work/pages" gl_info "$work/gl_info.$browser" "$browser" ||
    { fail "gl_info in $browser (above)"; continue; }
  [[ $(cat "$work/gl_info.$browser.status") == 0 ]] ||
    fail "gl_info in $browser ended with status $(cat "$work/gl_info.$browser.status")"
  if ! differences=$(diff "$work/gl_info.linux" <(page_lines "$work/gl_info.$browser")); then
    fail "the OpenGL of the page in $browser differs from Linux's (< Linux, > page):"
    echo "$differences" >&2
  fi
done
first=${1:-}
if [[ -f $work/gl_info.$first ]]; then
  opengl_page "$work/gl_info.$first" >"$work/web-opengl.md"
  docs=$here/../../docs/web-opengl.md
  cmp -s "$work/web-opengl.md" "$docs" ||
    fail "$docs is not what the page gives in $first: $work/web-opengl.md is"
fi
for side in linux "$@"; do
  [[ -f $work/gl_info.$side ]] || continue
  ! grep -Ev "$lacking" "$work/gl_info.$side" | grep -E '^(missing|unloaded) |^procaddress .*:' ||
    fail "gl_info ($side): functions not found (above)"
  grep -qx 'version 3.3 (Core Profile) Mesa 22.3.6' "$work/gl_info.$side" ||
    fail "gl_info ($side): no 3.3 core context"
  [[ $(grep -c '^context ' "$work/gl_info.$side") == 7 ]] || fail "gl_info ($side): not every context"
done

# The pictures, as the gallery's.
STEPS_DIR=$programs "$here/gallery_web_test.sh" "$work/pages" "$work/bin" "$work/big_data" "$@" \
  -- big_data || fail "big_data (above)"
STEPS_DIR=$programs/files "$here/gallery_web_test.sh" "$work/pages" "$gallery_build" \
  "$work/glsl" "$@" -- glsl || fail "glsl with its file (above)"
STEPS_DIR=$programs/missing "$here/gallery_web_test.sh" "$work/missing-pages" "$work/missing-bin" \
  "$work/glsl-missing" "$@" -- glsl || fail "glsl without its file (above)"
message="glsl: tiles.ppm: No such file or directory"
grep -qxF "$message" "$work/glsl-missing/glsl/linux.err" ||
  fail "glsl on Linux without its file did not say '$message'"
for browser in "$@"; do
  grep -qxF "$message" "$work/glsl-missing/glsl/$browser/web.console" ||
    fail "glsl in $browser without its file did not say '$message'"
  ! grep -F "tiles.ppm" "$work/glsl/glsl/$browser/web.console" ||
    fail "glsl in $browser with its file did not read it (above)"
done
end_checks
echo "Whole programs on the SDK's one emcc line, as on Linux ($*): the OpenGL of every" \
  "context, 40 MiB of static data, a texture file, and a missing one."
