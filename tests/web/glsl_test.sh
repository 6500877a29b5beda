#!/usr/bin/env bash
# The WebGL driver's TGSI -> GLSL ES 3.00 translator (Mesa patches 0013, 0019), built
# natively with the host compiler against the Mesa tree's TGSI utilities, so
# that it runs in seconds with no browser:
#  - every shader of tests/web/glsl/native and tests/web/glsl/webgl (the TGSI
#    that native Mesa's state tracker made for Spheres and the gallery
#    programs, dumped by softpipe, plain and reporting the WebGL driver's
#    capabilities: see glsl/dump_native.sh) is translated, or refused for the
#    reason REFUSED gives it; what is translated must pass Debian's glslangValidator as GLSL
#    ES 3.00, and each vertex shader must link with each fragment shader of
#    the same program (MANIFEST says which made which), its varyings
#    declared from that fragment shader's inputs;
#  - the cases of tests/web/glsl/cases, each a fragment shader built to show
#    one fault (a write mask, a negated absolute swizzle, a relative constant,
#    a loop left by a break, saturation), are translated, linked with the
#    vertex shader that covers the window, and run by native Mesa's GLSL ES
#    3.00 (EGL without a window, llvmpipe): the colour read back from a float
#    colour buffer must be the one the case's TGSI computes (EXPECTED);
#  - every vertex shader runs both ways on the same attributes and constants,
#    by Mesa's TGSI interpreter and as GLSL on native Mesa (its outputs
#    captured by transform feedback): they must agree (glsl/vs_compare.c).
#
#   glsl_test.sh WORK_DIR [MESA_TREE]
# MESA_TREE is the unpacked Debian source of Mesa (by default the web cache's).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$1
source "$root/scripts/packages.sh"
source "$root/scripts/debian-source.sh"
source "$root/web/cache.sh"
ensure_packages glslang-tools gcc libegl-dev libgles-dev libegl-mesa0
mesa=${2:-$(debian_source mesa "$(spheres_cache_dir)/src")}
data=$here/glsl
rm -rf "$work"
mkdir -p "$work/src" "$work/out"

# The translator as the patches leave it (0013 adds it, 0019 keeps its
# immediates out of Firefox's folding), warnings-clean.
for translator_patch in 0013-webgl-glsl-from-tgsi 0019-webgl-immediates-not-const; do
  patch -d "$work/src" -p1 --quiet <"$root/web/mesa/patches/$translator_patch.patch"
done
driver=$work/src/src/gallium/drivers/webgl
tgsi=$mesa/src/gallium/auxiliary/tgsi
includes=(-DUTIL_ARCH_LITTLE_ENDIAN=1 -DUTIL_ARCH_BIG_ENDIAN=0 -I"$mesa/include" -I"$mesa/src"
  -I"$mesa/src/gallium/include" -I"$mesa/src/gallium/auxiliary" -I"$mesa/src/util" -I"$driver")
exec_defines=(-DHAVE_STRUCT_TIMESPEC -DHAVE_TIMESPEC_GET -DHAVE_PTHREAD)
gcc -std=gnu11 -O1 -Wall -Wextra -Werror "${includes[@]}" -c "$driver/webgl_glsl.c" \
  -o "$work/webgl_glsl.o"
# Mesa's TGSI utilities (the interpreter among them) and what they need, as
# Mesa's build compiles them (without -Werror), once for both tools, in
# parallel.
mkdir -p "$work/mesa"
# shellcheck disable=SC2016  # the inner shell expands its own $@ and $(basename)
printf '%s\n' "$tgsi"/tgsi_{parse,scan,info,strings,text,build,util,sanity,iterate,exec}.c \
  "$mesa"/src/gallium/auxiliary/cso_cache/cso_{hash,cache}.c \
  "$mesa"/src/util/{u_debug,os_misc,os_file,half_float,softfloat}.c "$data/no_formats.c" |
  xargs -P "$(nproc)" -I{} sh -c 'gcc -std=gnu11 -O1 -w "$@" -c {} -o "'"$work"'/mesa/$(basename {} .c).o"' \
    sh "${includes[@]}" "${exec_defines[@]}"
# The translating tool with AddressSanitizer and UBSan on the translator, so
# that a bad read or write, a leak or undefined behaviour fails the shader.
# shellcheck disable=SC2054  # one option, its comma gcc's
sanitize=(-g -fsanitize=address,undefined -fno-sanitize-recover=all)
gcc -std=gnu11 -O1 -Wall -Wextra -Werror "${sanitize[@]}" "${includes[@]}" "$data/tgsi_to_glsl.c" \
  "$data/tgsi_file.c" "$driver/webgl_glsl.c" "$work"/mesa/*.o -o "$work/tgsi_to_glsl" -lm
gcc -std=gnu11 -O1 -Wall -Wextra -Werror "$data/glsl_run.c" "$data/gles_context.c" \
  -o "$work/glsl_run" -lEGL -lGLESv2
# The vertex shaders run both ways: Mesa's TGSI interpreter against the GLSL.
gcc -std=gnu11 -O1 -Wall -Wextra -Werror "${includes[@]}" "${exec_defines[@]}" "$data/vs_compare.c" \
  "$data/gles_context.c" "$data/tgsi_file.c" "$work/webgl_glsl.o" "$work"/mesa/*.o \
  -o "$work/vs_compare" -lEGL -lGLESv2 -lm

# Native Mesa's GLSL ES 3.00, on llvmpipe without a window.
export EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# validate FILE STAGE: glslangValidator's verdict on one stage.
validate() {
  glslangValidator -S "$2" "$1" >"$1.log" 2>&1 || { fail "$1 is not valid GLSL ES 3.00:"; grep -m5 ERROR "$1.log"; }
}
# validate_all DIR: every .vert and .frag of DIR in one run of glslangValidator
# (it compiles each file on its own), and file by file only after a failure.
validate_all() {
  local file
  shopt -s nullglob
  local files=("$1"/*.vert "$1"/*.frag)
  shopt -u nullglob
  ((${#files[@]})) || return 0
  glslangValidator "${files[@]}" >"$1/validate.log" 2>&1 && return 0
  for file in "${files[@]}"; do validate "$file" "${file##*.}"; done
}
# link_all DIR: each DIR/link-*/ holds a vertex and a fragment shader
# (shader.vert, shader.frag) and what they are (pair); each pair must link,
# by glslangValidator and by native Mesa's GLSL ES linker (which holds the
# stages to one interpolation for each varying, as WebGL does).
link_all() {
  local pair
  "$work/glsl_run" -l "$1"/link-* 2>"$1/link.log" ||
    fail "pairs that Mesa does not link: $(grep -c 'do not' "$1/link.log")"$'\n'"$(head -c 2000 "$1/link.log")"
  for pair in $(find "$1" -maxdepth 1 -name 'link-*' -type d | sort |
    xargs -r -P "$(nproc)" -I{} sh -c \
      'glslangValidator -l {}/shader.vert {}/shader.frag >{}/log 2>&1 || echo {}'); do
    fail "$(cat "$pair/pair") do not link:"
    grep -m5 ERROR "$pair/log"
  done
}

# The state tracker's shaders, one set of fixtures at a time: native/ as
# plain softpipe was given them, webgl/ as the WebGL driver is (softpipe
# reporting that driver's capabilities: no integers, the lowerings).
translated=0 refused=0 links=0
check_set() {  # set
  local set=$1 file programs out reason status stage program shared fs fs_file vs vs_file linked
  local dir=$data/$set signature
  local -A made_by inputs_seen
  local fragment_shaders=()
  mkdir -p "$work/out/$set"
  while read -r file programs; do
    made_by[$file]=$programs
    out=$work/out/$set/${file%.tgsi}
    reason=$(sed -n "s/^${file//./\\.} //p" "$dir/REFUSED")
    stage=frag
    [[ $file == *-vs-* ]] && stage=vert
    "$work/tgsi_to_glsl" "$dir/$file" >"$out.$stage" 2>"$out.err" && status=0 || status=$?
    if [[ -n $reason ]]; then
      refused=$((refused + 1))
      if ((status == 0)); then
        fail "$set/$file translated where it should be refused ($reason)"
      elif ! grep -qF -- "$reason" "$out.err"; then
        fail "$set/$file refused for another reason: $(cat "$out.err") (not $reason)"
      fi
      rm -f "$out.$stage"
      continue
    fi
    if ((status != 0)); then
      fail "$set/$file refused: $(cat "$out.err")"
      rm -f "$out.$stage"
      continue
    fi
    translated=$((translated + 1))
    # The driver finds these lines to add its own line bias to the flip.
    if [[ $stage == vert ]]; then
      grep -qx 'uniform float wg_flip_y;' "$out.vert" ||
        fail "$set/$file: no line 'uniform float wg_flip_y;' in the vertex shader"
      grep -qx '   gl_Position.y \*= wg_flip_y;' "$out.vert" ||
        fail "$set/$file: no line '   gl_Position.y *= wg_flip_y;' in the vertex shader"
    fi
  done <"$dir/MANIFEST"
  validate_all "$work/out/$set"

  # Each vertex shader with the fragment shaders of the same program, linked:
  # one fragment shader for each set of inputs (their declarations in the GLSL).
  local inputs
  for fs in "$work/out/$set"/*-fs-*.frag; do
    fs_file=${fs##*/}
    fs_file=${fs_file%.frag}.tgsi
    inputs=$({ grep -E '^(flat |centroid )?in ' "$fs" || true; } | tr '\n' ' ')
    for program in ${made_by[$fs_file]}; do
      signature="$program $inputs"
      [[ -n ${inputs_seen[$signature]:-} ]] && continue
      inputs_seen[$signature]=1
      [[ " ${fragment_shaders[*]} " == *" $fs "* ]] || fragment_shaders+=("$fs")
    done
  done
  for vs in "$work/out/$set"/*-vs-*.vert; do
    vs_file=${vs##*/}
    vs_file=${vs_file%.vert}.tgsi
    for fs in "${fragment_shaders[@]}"; do
      fs_file=${fs##*/}
      fs_file=${fs_file%.frag}.tgsi
      shared=0
      for program in ${made_by[$vs_file]}; do
        [[ " ${made_by[$fs_file]} " == *" $program "* ]] && shared=1 && break
      done
      ((shared)) || continue
      links=$((links + 1))
      linked=$work/out/$set/link-$links
      mkdir -p "$linked"
      "$work/tgsi_to_glsl" -f "$dir/$fs_file" "$dir/$vs_file" >"$linked/shader.vert" ||
        { fail "$set/$vs_file refused for $fs_file"; continue; }
      cp "$fs" "$linked/shader.frag"
      echo "$set/$vs_file and $fs_file" >"$linked/pair"
    done
  done
  link_all "$work/out/$set"
}
check_set native
check_set webgl

# The cases, run.
cases=0
while read -r name expected; do
  [[ -z $name || $name == \#* ]] && continue
  out=$work/out/case-$name
  if ! "$work/tgsi_to_glsl" "$data/cases/$name-fs.tgsi" >"$out.frag" 2>"$out.err" ||
    ! "$work/tgsi_to_glsl" -f "$data/cases/$name-fs.tgsi" "$data/cases/quad-vs.tgsi" >"$out.vert" 2>>"$out.err"; then
    fail "case $name refused: $(cat "$out.err")"
    continue
  fi
  validate "$out.vert" vert
  validate "$out.frag" frag
  got=$("$work/glsl_run" "$out.vert" "$out.frag" 2>"$out.run") ||
    { fail "case $name does not run: $(cat "$out.run")"; continue; }
  # Each channel exactly: every value the cases compute is a sum of powers of two.
  [[ $got == "$expected" ]] || fail "case $name gives $got where its TGSI gives $expected"
  cases=$((cases + 1))
done <"$data/cases/EXPECTED"

# Every vertex shader, run by Mesa's TGSI interpreter (softpipe's and the
# draw module's) and as GLSL on native Mesa, on the same seeded attributes
# and constants: their outputs must agree (and, in out/vertex/, the same
# comparison for the browser).
vertex_shaders=("$data"/native/*-vs-*.tgsi "$data"/webgl/*-vs-*.tgsi "$data"/cases/*-vs.tgsi)
mkdir -p "$work/out/vertex"
"$work/vs_compare" -j "$work/out/vertex" "${vertex_shaders[@]}" >"$work/vs_compare.log" 2>&1 ||
  fail "vertex shaders that compute otherwise as GLSL:"$'\n'"$(grep -m20 -v ' agree ' "$work/vs_compare.log")"
compared=$(grep -c ' agree ' "$work/vs_compare.log" || true)

# A user clip plane as the state tracker lowers it, a clip distance: the
# distance is x, so the left half of the window is clipped.  Validated here;
# run in the browser (glsl_webgl_session.mjs), where WEBGL_clip_cull_distance
# gives gl_ClipDistance (native Mesa's GLSL ES has no such extension, so the
# shader's clip distances are left out there, as in a browser without it).
if "$work/tgsi_to_glsl" -f "$data/cases/clip-fs.tgsi" "$data/cases/clip-vs.tgsi" >"$work/out/clip.vert" &&
  "$work/tgsi_to_glsl" "$data/cases/clip-fs.tgsi" >"$work/out/clip.frag"; then
  validate "$work/out/clip.vert" vert
  validate "$work/out/clip.frag" frag
  grep -q 'gl_ClipDistance\[0\] = ' "$work/out/clip.vert" || fail "the clip distance is not written"
  got=$("$work/glsl_run" "$work/out/clip.vert" "$work/out/clip.frag") || fail "the clip case does not run"
  [[ $got == "1 0.5 0.25 1" ]] || fail "the clip case gives $got without the extension (not 1 0.5 0.25 1)"
else
  fail "the clip case is refused"
fi

echo "$translated state tracker shaders translated and valid, $refused refused as they should be," \
  "$links vertex/fragment pairs linked, $cases cases run, $compared vertex shaders computing as their TGSI"
((translated > 0 && links > 0 && cases > 0 && compared > 0)) || fail "nothing was checked"
((failures == 0)) || { echo "$failures failures"; exit 1; }
