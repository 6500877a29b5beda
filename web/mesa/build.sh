#!/usr/bin/env bash
# Sourced by scripts/web.sh: mesa_wasm prints the prefix of Mesa built for
# WebAssembly (lib/libOSMesa.a, include/GL/, COPYING), building it first when
# the cache has no entry for this recipe.
#
# The cache lies outside the clone, in ${SPHERES_CACHE:-$XDG_CACHE_HOME/spheres}
# (XDG_CACHE_HOME defaults to ~/.cache): src/ holds Debian's source package,
# mesa-wasm/VERSION-HASH/ one build per recipe.  HASH covers everything the
# build depends on: the cross file, the options, the patches, emcc's version,
# the knobs below and mesa_recipe_revision, so a changed recipe is a new entry
# and a fresh clone reuses the entry of the same recipe.  (Bump the revision
# when a change to the commands below changes what they build.)
#
# Knobs (environment), each variant its own cache entry:
#   SPHERES_WEB_MESA_OPT  Mesa's optimisation level: s (default: the smallest
#                         module, with frames as fast as -O3's), 3, 2, z
#   SPHERES_WEB_SIMD      1: compile with -msimd128 (WebAssembly SIMD)
#   SPHERES_WEB_LTO       1: link-time optimisation (Mesa built as bitcode)
# and, outside the hash, SPHERES_JOBS: ninja's jobs (default: every core).
mesa_recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mesa_recipe_revision=1

mesa_knob_args() {
  local args=()
  [[ ${SPHERES_WEB_SIMD:-0} == 1 ]] && args+=(-msimd128)
  [[ ${SPHERES_WEB_LTO:-0} == 1 ]] && args+=(-flto)
  local quoted=() arg
  for arg in "${args[@]}"; do quoted+=("'$arg'"); done
  local IFS=,
  echo "[${quoted[*]}]"
}

mesa_wasm() {
  local cache=${SPHERES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spheres}
  local opt=${SPHERES_WEB_MESA_OPT:-s} lto=false
  [[ ${SPHERES_WEB_LTO:-0} == 1 ]] && lto=true
  local source version hash entry
  source=$(debian_source mesa "$cache/src") || return 1
  version=$(sed -nE 's/^Version: //p' "$cache"/src/mesa_*.dsc | head -1)
  hash=$({
    echo "revision $mesa_recipe_revision"
    cat "$mesa_recipe/emscripten.ini" "$mesa_recipe/options.txt" \
      "$mesa_recipe"/patches/*.patch
    emcc --version | head -1
    echo "opt=$opt knobs=$(mesa_knob_args) lto=$lto"
  } | sha256sum | cut -c1-16)
  entry=$cache/mesa-wasm/$version-$hash
  # One build of an entry at a time: a second run of the same recipe waits
  # for the first, then finds its result.
  mkdir -p "$cache/mesa-wasm"
  exec {mesa_lock}>"$entry.lock"
  flock "$mesa_lock"
  if [[ -f $entry/prefix/lib/libOSMesa.a ]]; then
    flock -u "$mesa_lock"
    echo "$entry/prefix"
    return 0
  fi

  echo "Building Mesa $version for WebAssembly (-O$opt$([[ ${SPHERES_WEB_SIMD:-0} == 1 ]] && echo ', SIMD')$([[ $lto == true ]] && echo ', LTO')) in $entry" >&2
  rm -rf "$entry"
  mkdir -p "$entry"
  cp -a "$source" "$entry/source"
  local patch
  for patch in "$mesa_recipe"/patches/*.patch; do
    patch -d "$entry/source" -p1 --quiet --forward <"$patch" >&2 ||
      { echo "Patch $(basename "$patch") does not apply to Mesa $version" >&2; return 1; }
  done
  printf '[constants]\nknob_args = %s\n' "$(mesa_knob_args)" >"$entry/knobs.ini"
  local options
  mapfile -t options < <(grep -vE '^[[:space:]]*(#|$)' "$mesa_recipe/options.txt")
  local start=$SECONDS
  # Mesa's generators need Debian's python3 with mako.
  PATH=/usr/bin:$PATH meson setup "$entry/build" "$entry/source" \
    --cross-file "$entry/knobs.ini" --cross-file "$mesa_recipe/emscripten.ini" \
    --prefix "$entry/prefix" --libdir lib --wrap-mode=nodownload \
    -Dbuildtype=plain -Doptimization="$opt" -Ddebug=false -Db_ndebug=true -Db_lto="$lto" \
    "${options[@]}" >"$entry/configure.log" 2>&1 ||
    { tail -30 "$entry/configure.log" >&2; return 1; }
  PATH=/usr/bin:$PATH ninja -C "$entry/build" -j"${SPHERES_JOBS:-$(nproc)}" >"$entry/build.log" 2>&1 ||
    { grep -B2 -A10 -m3 'error' "$entry/build.log" >&2 || tail -30 "$entry/build.log" >&2; return 1; }
  PATH=/usr/bin:$PATH meson install -C "$entry/build" --quiet >"$entry/install.log" 2>&1 ||
    { tail -20 "$entry/install.log" >&2; return 1; }
  # OpenGL's own headers, which an OSMesa-only install leaves out.
  mkdir -p "$entry/prefix/include/GL"
  cp -n "$entry/source/include/GL/gl.h" "$entry/source/include/GL/glext.h" \
    "$entry/source/include/GL/osmesa.h" "$entry/prefix/include/GL/"
  cp "$entry/source/docs/license.rst" "$entry/prefix/COPYING"
  echo "Mesa built in $((SECONDS - start)) s" >&2
  echo "$((SECONDS - start))" >"$entry/build-seconds"
  # Keep the logs, drop the source copy and the objects.
  rm -rf "$entry/source" "$entry/build"
  flock -u "$mesa_lock"
  echo "$entry/prefix"
}
