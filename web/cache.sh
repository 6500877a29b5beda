#!/usr/bin/env bash
# Sourced by scripts/web.sh: the cache of what the web build makes once per
# recipe, outside the clone, and the builds that fill it.
#
# spheres_cache_dir prints the cache: ${SPHERES_CACHE:-$XDG_CACHE_HOME/spheres}
# (XDG_CACHE_HOME defaults to ~/.cache).
#
# wasm_flags TARGET prints the compiler flags of one target of the web build
# (mesa, glu, glew, glut, spheres, examples): its optimisation level, from the one
# knob of that target, and the code-generation knobs every target shares.
# docs/web.md's table lists the knobs.
#
# cached_install NAME BUILDER [--version V] [--input PATH]... [--prefix DEP]...
#     [--tool COMMAND]... [--key TEXT]... [-- ARG...]
# prints the install prefix NAME/[V-]HASH/prefix/ under the cache, calling
# BUILDER ENTRY ARG... first when the entry is not complete.  HASH covers
# what the build reads, so a changed recipe is a new entry and a fresh clone
# reuses the entry of the same recipe: the contents of each --input file or
# directory (every file under it, by its path inside it; a missing one counts
# as missing), the --prefix directories it is built against (the cache
# entries of its dependencies, whose own paths hold their hashes), the first
# line of each tool's --version, the --key lines, the arguments ARG (with
# this clone's own path left out, so that another clone of the same recipe,
# wherever it is, finds the entry: what ARG names inside the clone is keyed by
# its contents, as an --input) and cache_revision.  BUILDER installs into ENTRY/prefix/, running its steps
# through cache_step; the entry is complete, marked `installed`, only once
# BUILDER has returned success, so a build that stops half way (an install
# without its headers or licences) is built again by the next run.  One build
# of an entry at a time: a second run of the same recipe waits for the first,
# then finds its result.
#
# cmake_wasm NAME SOURCE [--input PATH]... [--prefix DEP]... [-- ARG...]
# builds the CMake project SOURCE with emcmake (Release, configure arguments
# ARG) and installs it, through cached_install.
#
# cached_debian_build NAME PACKAGE RECIPE BUILDER [OPTION...] [-- ARG...]
# is cached_install for Debian's source package PACKAGE (debian_source,
# scripts/debian-source.sh) built by the recipe in the directory RECIPE: the
# entry NAME/VERSION-HASH/, keyed by every file of RECIPE and by the
# package's .dsc, which names the source exactly, besides cached_install's
# OPTIONs; BUILDER gets ENTRY SOURCE_TREE ARG...  cache_patched_source ENTRY
# SOURCE_TREE PATCH... is where a builder copies the tree and patches it.
#
# meson_wasm NAME PACKAGE RECIPE TARGET [--prefix DEP]... [--finish FUNCTION]
# builds PACKAGE with its own meson build, through cached_debian_build: the
# recipe directory RECIPE holds emscripten.ini (the cross file), options.txt
# (the meson options, one a line) and patches/*.patch (applied in order; none
# is fine); TARGET names its flags for wasm_flags.  The DEP entries key it
# too, and pkg-config sees only their lib/pkgconfig/; FUNCTION SOURCE_TREE
# PREFIX installs what meson does not (headers, licences) before the entry
# is complete.
#
# Every build uses every core, or SPHERES_JOBS (outside the hash).
#
# Bump cache_revision when a change to the commands below changes what they
# build: every entry is then built again.
cache_revision=2

# The clone this file is in, which the hash leaves out of the arguments.
cache_clone=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

spheres_cache_dir() {
  echo "${SPHERES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spheres}"
}

wasm_flags() {  # target
  local level
  case $1 in
    # Mesa at -Oz: the smallest module, with frames as fast as -O3's.
    mesa) level=${SPHERES_WEB_MESA_OPT:-z} ;;
    glu) level=${SPHERES_WEB_GLU_OPT:-3} ;;
    glew) level=${SPHERES_WEB_GLEW_OPT:-3} ;;
    glut) level=${SPHERES_WEB_GLUT_OPT:-3} ;;
    spheres) level=${SPHERES_WEB_OPT:-3} ;;
    # The examples at -O2: wasm-opt's work at 3 takes twice as long and
    # saves little on programs this small.
    examples) level=${SPHERES_WEB_EXAMPLES_OPT:-2} ;;
    *) echo "wasm_flags: no target $1" >&2; return 1 ;;
  esac
  local flags=-O$level
  [[ ${SPHERES_WEB_SIMD:-0} == 1 ]] && flags+=" -msimd128"
  [[ ${SPHERES_WEB_LTO:-0} == 1 ]] && flags+=" -flto"
  echo "$flags"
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

# Runs COMMAND with its output in STEP.log of the entry being built; when it
# fails, shows the log's errors (or its end) and fails.
cache_step() {  # step command...
  local step=$1 log=$cache_entry/$1.log
  shift
  "$@" >"$log" 2>&1 && return 0
  echo "$cache_name: $step failed (log: $log)" >&2
  grep -B2 -A10 -m3 -iw 'error' "$log" >&2 || tail -30 "$log" >&2
  return 1
}

cached_install() {  # name builder [--version v] [--input path]... [--prefix dep]... [--tool command]... [--key text]... [-- arg...]
  local cache_name=$1 builder=$2 version='' inputs=() prefixes=() tools=() keys=() args=()
  shift 2
  while (($#)); do
    case $1 in
      --version) version=$2-; shift 2 ;;
      --input) inputs+=("$2"); shift 2 ;;
      --prefix) prefixes+=("$2"); shift 2 ;;
      --tool) tools+=("$2"); shift 2 ;;
      --key) keys+=("$2"); shift 2 ;;
      --) shift; args=("$@"); break ;;
      *) echo "cached_install: unknown argument $1" >&2; return 1 ;;
    esac
  done
  local cache hash input tool arg
  cache=$(spheres_cache_dir)
  hash=$({
    echo "revision $cache_revision"
    for input in ${inputs[@]+"${inputs[@]}"}; do cache_input_lines "$input"; done
    printf 'prefix %s\n' ${prefixes[@]+"${prefixes[@]}"}
    for tool in ${tools[@]+"${tools[@]}"}; do echo "tool $("$tool" --version | head -1)"; done
    printf 'key %s\n' ${keys[@]+"${keys[@]}"}
    for arg in ${args[@]+"${args[@]}"}; do echo "arg ${arg//"$cache_clone"/CLONE}"; done
  } | sha256sum | cut -c1-16)
  local cache_entry=$cache/$cache_name/$version$hash lock
  mkdir -p "$cache/$cache_name"
  exec {lock}>"$cache_entry.lock"
  flock "$lock"
  if [[ ! -f $cache_entry/installed ]]; then
    echo "Building $cache_name ${version%-}${version:+ }for WebAssembly in $cache_entry" >&2
    rm -rf "$cache_entry"
    mkdir -p "$cache_entry"
    local start=$SECONDS
    "$builder" "$cache_entry" ${args[@]+"${args[@]}"} || { exec {lock}>&-; return 1; }
    echo "$cache_name built in $((SECONDS - start)) s" >&2
    echo "$((SECONDS - start))" >"$cache_entry/build-seconds"
    # Keep the logs, drop the source copy and the objects.
    rm -rf "$cache_entry/source" "$cache_entry/build"
    touch "$cache_entry/installed"
  fi
  exec {lock}>&-
  echo "$cache_entry/prefix"
}

cmake_wasm() {  # name source [--input path]... [--prefix dep]... [-- arg...]
  local name=$1 source=$2 options=()
  shift 2
  while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
  (($#)) && shift
  cached_install "$name" cmake_wasm_build ${options[@]+"${options[@]}"} --tool emcc --tool cmake \
    -- "$source" "$@"
}

cmake_wasm_build() {  # entry source arg...
  local entry=$1 source=$2
  shift 2
  cache_step configure emcmake cmake -S "$source" -B "$entry/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$entry/prefix" "$@" || return 1
  cache_step build cmake --build "$entry/build" -j"${SPHERES_JOBS:-$(nproc)}" || return 1
  cache_step install cmake --install "$entry/build"
}

# SOURCE_TREE copied into ENTRY/source, with the PATCHES applied in order.
cache_patched_source() {  # entry source_tree patch...
  local entry=$1 tree=$2 patch
  shift 2
  cp -a "$tree" "$entry/source"
  for patch in "$@"; do
    patch -d "$entry/source" -p1 --quiet --forward <"$patch" >&2 ||
      { echo "Patch $(basename "$patch") does not apply to $(basename "$tree")" >&2; return 1; }
  done
}

cached_debian_build() {  # name package recipe builder [option...] [-- arg...]
  local name=$1 package=$2 recipe=$3 builder=$4 options=()
  shift 4
  while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
  (($#)) && shift
  local src tree dsc
  src=$(spheres_cache_dir)/src
  tree=$(debian_source "$package" "$src") || return 1
  dsc=$(find "$src" -maxdepth 1 -name "${package}_*.dsc" | sort -V | tail -1)
  cached_install "$name" "$builder" --version "$(sed -nE 's/^Version: //p' "$dsc" | head -1)" \
    --input "$recipe" --input "$dsc" ${options[@]+"${options[@]}"} -- "$tree" "$@"
}

meson_wasm() {  # name package recipe target [--prefix dep]... [--finish function]
  local name=$1 package=$2 recipe=$3 target=$4 prefixes=() finish=:
  shift 4
  while (($#)); do
    case $1 in
      --prefix) prefixes+=(--prefix "$2"); shift 2 ;;
      --finish) finish=$2; shift 2 ;;
      *) echo "meson_wasm: unknown argument $1" >&2; return 1 ;;
    esac
  done
  local flags
  flags=$(wasm_flags "$target") || return 1
  cached_debian_build "$name" "$package" "$recipe" meson_wasm_build ${prefixes[@]+"${prefixes[@]}"} \
    --tool emcc --tool meson --tool ninja -- "$recipe" "$flags" "$finish" ${prefixes[@]+"${prefixes[@]}"}
}

meson_wasm_build() {  # entry source_tree recipe flags finish [--prefix dep]...
  local entry=$1 tree=$2 recipe=$3 flags=$4 finish=$5 pkgconfig=()
  shift 5
  while (($#)); do pkgconfig+=("'$2/lib/pkgconfig'"); shift 2; done
  local patches=()
  shopt -s nullglob
  patches=("$recipe"/patches/*.patch)
  shopt -u nullglob
  cache_patched_source "$entry" "$tree" ${patches[@]+"${patches[@]}"} || return 1
  # The machine file before the recipe's cross file: the constant knob_args
  # (the target's flags, for every compile and link) and the directories
  # pkg-config looks in, the dependencies' alone.
  local quoted=() flag lto=false
  for flag in $flags; do quoted+=("'$flag'"); done
  if [[ " $flags " == *" -flto "* ]]; then lto=true; fi
  {
    printf '[constants]\nknob_args = [%s]\n' "$(IFS=,; echo "${quoted[*]}")"
    if ((${#pkgconfig[@]})); then
      printf '[properties]\npkg_config_libdir = [%s]\n' "$(IFS=,; echo "${pkgconfig[*]}")"
    fi
  } >"$entry/machine.ini"
  local options
  mapfile -t options < <(grep -vE '^[[:space:]]*(#|$)' "$recipe/options.txt")
  # The optimisation is knob_args' -O: meson adds none of its own.
  cache_step configure meson setup "$entry/build" "$entry/source" \
    --cross-file "$entry/machine.ini" --cross-file "$recipe/emscripten.ini" \
    --prefix "$entry/prefix" --libdir lib --wrap-mode=nodownload \
    -Dbuildtype=plain -Doptimization=plain -Ddebug=false -Db_ndebug=true -Db_lto="$lto" \
    "${options[@]}" || return 1
  cache_step build ninja -C "$entry/build" -j"${SPHERES_JOBS:-$(nproc)}" || return 1
  cache_step install meson install -C "$entry/build" --quiet || return 1
  "$finish" "$entry/source" "$entry/prefix"
}
