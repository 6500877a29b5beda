#!/usr/bin/env bash
# Sourced by scripts/web.sh after web/cache.sh: glu_wasm MESA_PREFIX prints
# the prefix of GLU built for WebAssembly against that Mesa (lib/libGLU.a,
# include/GL/glu.h, COPYING), built once per recipe by meson_wasm
# (web/cache.sh) from Debian's libglu source (GLU 9.0.2, C and C++, no
# platform code), in the cache's glu-wasm/VERSION-HASH/.  This directory is
# the recipe: the cross file (emscripten.ini), the meson options
# (options.txt), the patches (patches/, none today) and this script; its
# optimisation knob is SPHERES_WEB_GLU_OPT (docs/web.md).
glu_recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# GLU's licences, which its source states only in the files' heads: SGI Free
# Software License B 2.0 (glu.h and most files) and 1.1 (libnurbs).
glu_install_licence() {  # source_tree prefix
  {
    sed -n '1,/\*\//p' "$1/include/GL/glu.h"
    echo
    sed -n '1,/\*\//p' "$1/src/libnurbs/interface/glcurveval.cc"
  } >"$2/COPYING"
}

glu_wasm() {  # mesa_prefix
  meson_wasm glu-wasm libglu "$glu_recipe" glu --prefix "$1" --finish glu_install_licence
}
