#!/usr/bin/env bash
# Sourced by scripts/web.sh after web/mesa/build.sh and web/cache.sh:
# glu_wasm MESA_PREFIX prints the prefix of GLU built for WebAssembly against
# that Mesa (lib/libGLU.a, include/GL/glu.h, COPYING), building it first when
# the cache has no entry for this recipe.
#
# GLU is Debian's libglu source (GLU 9.0.2, C and C++, no platform code),
# built with its own meson build.  The cache is Mesa's
# (${SPHERES_CACHE:-$XDG_CACHE_HOME/spheres}): glu-wasm/VERSION-HASH/ holds
# one build per recipe, HASH covering the cross file, the options, the
# patches (web/glu/patches/, none today), emcc's version, Mesa's knobs below
# and the Mesa entry it is built against, and glu_recipe_revision (bump it
# when a change to the commands below changes what they build).
#
# Knobs (environment), as for Mesa, each variant its own cache entry:
#   SPHERES_WEB_MESA_OPT  the optimisation level: 3 (default), 2, s, z
#   SPHERES_WEB_SIMD      1: compile with -msimd128 (WebAssembly SIMD)
#   SPHERES_WEB_LTO       1: link-time optimisation (GLU built as bitcode)
# and, outside the hash, SPHERES_JOBS: ninja's jobs (default: every core).
glu_recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
glu_recipe_revision=1

glu_wasm() {  # mesa_prefix
  local mesa=$1 cache opt=${SPHERES_WEB_MESA_OPT:-3} lto=false
  cache=$(spheres_cache_dir)
  [[ ${SPHERES_WEB_LTO:-0} == 1 ]] && lto=true
  local source version hash entry patches=()
  source=$(debian_source libglu "$cache/src") || return 1
  version=$(sed -nE 's/^Version: //p' "$cache"/src/libglu_*.dsc | head -1)
  shopt -s nullglob
  patches=("$glu_recipe"/patches/*.patch)
  shopt -u nullglob
  hash=$({
    echo "revision $glu_recipe_revision"
    cat "$glu_recipe/emscripten.ini" "$glu_recipe/options.txt" ${patches[@]+"${patches[@]}"}
    emcc --version | head -1
    echo "opt=$opt knobs=$(mesa_knob_args) lto=$lto"
    echo "mesa=$mesa"
  } | sha256sum | cut -c1-16)
  entry=$cache/glu-wasm/$version-$hash
  # One build of an entry at a time, as for Mesa.
  mkdir -p "$cache/glu-wasm"
  exec {glu_lock}>"$entry.lock"
  flock "$glu_lock"
  if [[ -f $entry/prefix/lib/libGLU.a ]]; then
    flock -u "$glu_lock"
    echo "$entry/prefix"
    return 0
  fi

  echo "Building GLU $version for WebAssembly in $entry" >&2
  rm -rf "$entry"
  mkdir -p "$entry"
  cp -a "$source" "$entry/source"
  local patch
  for patch in ${patches[@]+"${patches[@]}"}; do
    patch -d "$entry/source" -p1 --quiet --forward <"$patch" >&2 ||
      { echo "Patch $(basename "$patch") does not apply to GLU $version" >&2; return 1; }
  done
  printf "[constants]\nknob_args = %s\n[properties]\npkg_config_libdir = ['%s']\n" \
    "$(mesa_knob_args)" "$mesa/lib/pkgconfig" >"$entry/machine.ini"
  local options
  mapfile -t options < <(grep -vE '^[[:space:]]*(#|$)' "$glu_recipe/options.txt")
  local start=$SECONDS
  meson setup "$entry/build" "$entry/source" \
    --cross-file "$entry/machine.ini" --cross-file "$glu_recipe/emscripten.ini" \
    --prefix "$entry/prefix" --libdir lib --wrap-mode=nodownload \
    -Dbuildtype=plain -Doptimization="$opt" -Ddebug=false -Db_ndebug=true -Db_lto="$lto" \
    "${options[@]}" >"$entry/configure.log" 2>&1 ||
    { tail -30 "$entry/configure.log" >&2; return 1; }
  ninja -C "$entry/build" -j"${SPHERES_JOBS:-$(nproc)}" >"$entry/build.log" 2>&1 ||
    { grep -B2 -A10 -m3 'error' "$entry/build.log" >&2 || tail -30 "$entry/build.log" >&2; return 1; }
  meson install -C "$entry/build" --quiet >"$entry/install.log" 2>&1 ||
    { tail -20 "$entry/install.log" >&2; return 1; }
  # GLU's licences, which its source states only in the files' heads: SGI
  # Free Software License B 2.0 (glu.h and most files) and 1.1 (libnurbs).
  {
    sed -n '1,/\*\//p' "$entry/source/include/GL/glu.h"
    echo
    sed -n '1,/\*\//p' "$entry/source/src/libnurbs/interface/glcurveval.cc"
  } >"$entry/prefix/COPYING"
  echo "GLU built in $((SECONDS - start)) s" >&2
  echo "$((SECONDS - start))" >"$entry/build-seconds"
  rm -rf "$entry/source" "$entry/build"
  flock -u "$glu_lock"
  echo "$entry/prefix"
}
