#!/usr/bin/env bash
# Sourced by scripts/web.sh after web/cache.sh: glew_wasm MESA_PREFIX prints
# the prefix of GLEW built for WebAssembly against that Mesa (lib/libGLEW.a,
# include/GL/glew.h, COPYING), built once per recipe by cached_debian_build
# (web/cache.sh) from Debian's glew source (GLEW 2.2.0), in the cache's
# glew-wasm/VERSION-HASH/.  This directory is the recipe: this script and
# the patches (patches/, none today); its optimisation knob is
# SPHERES_WEB_GLEW_OPT (docs/web.md).
#
# GLEW is one C file, src/glew.c, compiled here with GLEW_OSMESA, so that it
# finds OpenGL's functions with OSMesaGetProcAddress and needs no GLX, into
# one static archive.  GLEW's own builds (a Makefile per system, a CMake
# project) make the shared library and the utilities beside it, which a
# page has no use for: the one file is compiled as they compile it.
# glxew.h and wglew.h are left out: a page has neither GLX nor WGL.
glew_recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

glew_wasm_build() {  # entry source_tree flags mesa_prefix
  local entry=$1 tree=$2 flags=$3 mesa=$4 patches=()
  shopt -s nullglob
  patches=("$glew_recipe"/patches/*.patch)
  shopt -u nullglob
  cache_patched_source "$entry" "$tree" ${patches[@]+"${patches[@]}"} || return 1
  mkdir -p "$entry/build" "$entry/prefix/lib" "$entry/prefix/include/GL"
  # As GLEW's own builds compile it: GLEW_BUILD (the library's side of its
  # headers), GLEW_STATIC (no import or export decoration), and here
  # GLEW_OSMESA; GLEW_NO_GLU, since glew.c calls no GLU (a program's
  # glew.h includes glu.h, as on Linux).
  # shellcheck disable=SC2086  # the flags are separate words
  cache_step build emcc -c "$entry/source/src/glew.c" -o "$entry/build/glew.o" $flags -DNDEBUG \
    -DGLEW_BUILD -DGLEW_STATIC -DGLEW_OSMESA -DGLEW_NO_GLU \
    -I"$entry/source/include" -I"$mesa/include" || return 1
  cache_step archive emar crs "$entry/prefix/lib/libGLEW.a" "$entry/build/glew.o" || return 1
  cp "$entry/source/include/GL/glew.h" "$entry/prefix/include/GL/"
  cp "$entry/source/LICENSE.txt" "$entry/prefix/COPYING"
}

glew_wasm() {  # mesa_prefix
  local flags
  flags=$(wasm_flags glew) || return 1
  cached_debian_build glew-wasm glew "$glew_recipe" glew_wasm_build --prefix "$1" --tool emcc \
    -- "$flags" "$1"
}
