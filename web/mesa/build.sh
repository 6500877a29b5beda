#!/usr/bin/env bash
# Sourced by scripts/web.sh after web/cache.sh: mesa_wasm prints the prefix of
# Mesa built for WebAssembly (lib/libOSMesa.a, include/GL/, COPYING), built
# once per recipe by meson_wasm (web/cache.sh) from Debian's mesa source, in
# the cache's mesa-wasm/VERSION-HASH/.  This directory is the recipe: the
# cross file (emscripten.ini), the meson options (options.txt), the patches
# (patches/) and this script; its optimisation knob is SPHERES_WEB_MESA_OPT
# (docs/web.md).
mesa_recipe=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# What an OSMesa-only install leaves out: OpenGL's own headers, and the
# licence.
mesa_install_rest() {  # source_tree prefix
  mkdir -p "$2/include/GL"
  cp -n "$1/include/GL/gl.h" "$1/include/GL/glext.h" "$1/include/GL/osmesa.h" "$2/include/GL/" &&
    cp "$1/docs/license.rst" "$2/COPYING"
}

mesa_wasm() {
  meson_wasm mesa-wasm mesa "$mesa_recipe" mesa --finish mesa_install_rest
}
