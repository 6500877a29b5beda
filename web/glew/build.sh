#!/usr/bin/env bash
# Sourced by scripts/web.sh after web/mesa/build.sh and web/cache.sh:
# glew_wasm MESA_PREFIX prints the prefix of GLEW built for WebAssembly
# against that Mesa (lib/libGLEW.a, include/GL/glew.h, COPYING), building it
# first when the cache has no entry for this recipe.
#
# GLEW is Debian's glew source (GLEW 2.2.0): one C file, src/glew.c, compiled
# with GLEW_OSMESA, so that it finds OpenGL's functions with
# OSMesaGetProcAddress and needs no GLX, into one static archive.  Its own
# builds (a Makefile per system, a CMake project) make the shared library
# and the utilities beside it, which a page has no use for: the one file is
# compiled here as they compile it.  glxew.h and wglew.h are left out: a page
# has neither GLX nor WGL.
#
# The cache is Mesa's (${SPHERES_CACHE:-$XDG_CACHE_HOME/spheres}):
# glew-wasm/VERSION-HASH/ holds one build per recipe, HASH covering this
# file, the patches (web/glew/patches/, none today), emcc's version, Mesa's
# knobs below and the Mesa entry it is built against.
#
# Knobs (environment), as for Mesa, each variant its own cache entry:
#   SPHERES_WEB_MESA_OPT  the optimisation level: 3 (default), 2, s, z
#   SPHERES_WEB_SIMD      1: compile with -msimd128 (WebAssembly SIMD)
#   SPHERES_WEB_LTO       1: link-time optimisation (GLEW built as bitcode)
glew_recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

glew_wasm() {  # mesa_prefix
  local mesa=$1 cache opt=${SPHERES_WEB_MESA_OPT:-3}
  cache=$(spheres_cache_dir)
  local source version hash entry patches=() knobs=()
  [[ ${SPHERES_WEB_SIMD:-0} == 1 ]] && knobs+=(-msimd128)
  [[ ${SPHERES_WEB_LTO:-0} == 1 ]] && knobs+=(-flto)
  source=$(debian_source glew "$cache/src") || return 1
  version=$(sed -nE 's/^Version: //p' "$cache"/src/glew_*.dsc | head -1)
  shopt -s nullglob
  patches=("$glew_recipe"/patches/*.patch)
  shopt -u nullglob
  hash=$({
    cat "$glew_recipe/build.sh" ${patches[@]+"${patches[@]}"}
    emcc --version | head -1
    echo "opt=$opt knobs=${knobs[*]}"
    echo "mesa=$mesa"
  } | sha256sum | cut -c1-16)
  entry=$cache/glew-wasm/$version-$hash
  # One build of an entry at a time, as for Mesa.
  mkdir -p "$cache/glew-wasm"
  local lock
  exec {lock}>"$entry.lock"
  flock "$lock"
  if [[ -f $entry/prefix/lib/libGLEW.a ]]; then
    exec {lock}>&-
    echo "$entry/prefix"
    return 0
  fi

  echo "Building GLEW $version for WebAssembly in $entry" >&2
  rm -rf "$entry"
  mkdir -p "$entry/build" "$entry/prefix/lib" "$entry/prefix/include/GL"
  cp -a "$source" "$entry/source"
  local patch
  for patch in ${patches[@]+"${patches[@]}"}; do
    patch -d "$entry/source" -p1 --quiet --forward <"$patch" >&2 ||
      { echo "Patch $(basename "$patch") does not apply to GLEW $version" >&2; return 1; }
  done
  local start=$SECONDS
  # As GLEW's own builds compile it: GLEW_BUILD (the library's side of its
  # headers), GLEW_STATIC (no import or export decoration), and here
  # GLEW_OSMESA; GLEW_NO_GLU, since glew.c calls no GLU (a program's
  # glew.h includes glu.h as on Linux).
  emcc -c "$entry/source/src/glew.c" -o "$entry/build/glew.o" -O"$opt" ${knobs[@]+"${knobs[@]}"} \
    -DNDEBUG -DGLEW_BUILD -DGLEW_STATIC -DGLEW_OSMESA -DGLEW_NO_GLU \
    -I"$entry/source/include" -I"$mesa/include" >"$entry/build.log" 2>&1 ||
    { cat "$entry/build.log" >&2; return 1; }
  emar crs "$entry/prefix/lib/libGLEW.a" "$entry/build/glew.o" >>"$entry/build.log" 2>&1 ||
    { cat "$entry/build.log" >&2; return 1; }
  cp "$entry/source/include/GL/glew.h" "$entry/prefix/include/GL/"
  cp "$entry/source/LICENSE.txt" "$entry/prefix/COPYING"
  echo "GLEW built in $((SECONDS - start)) s" >&2
  echo "$((SECONDS - start))" >"$entry/build-seconds"
  rm -rf "$entry/source" "$entry/build"
  exec {lock}>&-
  echo "$entry/prefix"
}
