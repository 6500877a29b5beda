#!/usr/bin/env bash
# Sourced by scripts/web.sh: the cache of what the web build makes once per
# recipe, outside the clone, and cmake_wasm, which builds a small CMake
# project with emcmake into it.
#
# spheres_cache_dir prints the cache: ${SPHERES_CACHE:-$XDG_CACHE_HOME/spheres}
# (XDG_CACHE_HOME defaults to ~/.cache).
#
# cmake_wasm NAME SOURCE [--input PATH]... [--prefix DEP]... [-- ARG...]
# prints the install prefix of the CMake project SOURCE built with emcmake
# (Release, every core, or SPHERES_JOBS) and installed into
# NAME/HASH/prefix/ under the cache, building it first when the entry is not
# there.  HASH covers what the build reads, so a changed recipe is a new entry
# and a fresh clone reuses the entry of the same recipe: the contents of each
# --input file or directory (every file under it, by its path inside it; a
# missing one counts as missing), the --prefix directories it is built
# against (the cache entries of its dependencies, whose own paths hold their
# hashes), the configure arguments ARG, emcc's and CMake's versions and
# cmake_wasm_revision (bump it when a change to the commands below changes
# what they build).  One build of an entry at a time: a second run of the
# same recipe waits for the first, then finds its result.
cmake_wasm_revision=1

spheres_cache_dir() {
  echo "${SPHERES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spheres}"
}

# The contents of PATH, as lines of text to hash: its name, and the SHA-256
# of each file under it with the file's path inside it.
cache_input_lines() {  # path
  local path=$1
  echo "input $(basename "$path")"
  if [[ -d $path ]]; then
    (cd "$path" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
  elif [[ -f $path ]]; then
    sha256sum <"$path"
  else
    echo "missing"
  fi
}

cmake_wasm() {  # name source [--input path]... [--prefix dep]... [-- arg...]
  local name=$1 source=$2 inputs=() prefixes=() args=()
  shift 2
  while (($#)); do
    case $1 in
      --input) inputs+=("$2"); shift 2 ;;
      --prefix) prefixes+=("$2"); shift 2 ;;
      --) shift; args=("$@"); break ;;
      *) echo "cmake_wasm: unknown argument $1" >&2; return 1 ;;
    esac
  done
  local cache hash entry input
  cache=$(spheres_cache_dir)
  hash=$({
    echo "revision $cmake_wasm_revision"
    for input in ${inputs[@]+"${inputs[@]}"}; do cache_input_lines "$input"; done
    printf 'prefix %s\n' ${prefixes[@]+"${prefixes[@]}"}
    printf 'arg %s\n' ${args[@]+"${args[@]}"}
    emcc --version | head -1
    cmake --version | head -1
  } | sha256sum | cut -c1-16)
  entry=$cache/$name/$hash
  mkdir -p "$cache/$name"
  local lock
  exec {lock}>"$entry.lock"
  flock "$lock"
  if [[ -f $entry/installed ]]; then
    exec {lock}>&-
    echo "$entry/prefix"
    return 0
  fi

  echo "Building $name for WebAssembly in $entry" >&2
  rm -rf "$entry"
  mkdir -p "$entry"
  local start=$SECONDS
  emcmake cmake -S "$source" -B "$entry/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$entry/prefix" ${args[@]+"${args[@]}"} >"$entry/configure.log" 2>&1 ||
    { cat "$entry/configure.log" >&2; return 1; }
  cmake --build "$entry/build" -j"${SPHERES_JOBS:-$(nproc)}" >"$entry/build.log" 2>&1 ||
    { cat "$entry/build.log" >&2; return 1; }
  cmake --install "$entry/build" >"$entry/install.log" 2>&1 ||
    { cat "$entry/install.log" >&2; return 1; }
  echo "$name built in $((SECONDS - start)) s" >&2
  echo "$((SECONDS - start))" >"$entry/build-seconds"
  rm -rf "$entry/build"
  touch "$entry/installed"
  exec {lock}>&-
  echo "$entry/prefix"
}
