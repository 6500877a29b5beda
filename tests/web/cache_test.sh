#!/usr/bin/env bash
# The cache of the web build's libraries (web/cache.sh), on a cache of its
# own in WORK_DIR, with a builder that installs in three steps as Mesa's and
# GLU's do (the library, then the headers, then the licence):
#   - an entry counts only once the whole install is there: a build that
#     stops after the library is built again by the next run;
#   - the same recipe finds its entry without building; a changed input, key
#     or argument is another entry;
#   - another clone of the same recipe, at another path, finds the entry;
#   - two runs of one new recipe at once build it once;
#   - a failing step fails the call and shows its log's error;
# and wasm_flags against docs/web.md's knob table: every target's level
# comes from its own knob alone, with the default the table gives, and SIMD
# and LTO reach every target.
#
#   cache_test.sh WORK_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/recipe"
export SPHERES_CACHE=$work/cache
source "$root/web/cache.sh"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The fixture's builder: FIXTURE_STOP (library or headers, outside the hash)
# ends the build with a failure after that step, as a copy of a header or a
# licence that fails would.  Each build adds a line to builds.txt.
fixture_build() {  # entry [arg]
  local prefix=$1/prefix
  echo "$1" >>"$work/builds.txt"
  sleep "${FIXTURE_BUILD_SECONDS:-0}"
  mkdir -p "$prefix/lib" "$prefix/include"
  cache_step build cp "$work/recipe/source.c" "$prefix/lib/libfixture.a" || return 1
  [[ ${FIXTURE_STOP:-} == library ]] && return 1
  echo '/* fixture */' >"$prefix/include/fixture.h"
  [[ ${FIXTURE_STOP:-} == headers ]] && return 1
  echo 'licence' >"$prefix/COPYING"
}
fixture() {  # [option...] [-- arg...]: the fixture's recipe, its prefix on stdout
  cached_install fixture fixture_build --version 1.0 --input "$work/recipe" "$@" 2>>"$work/stderr.txt"
}
builds() { wc -l <"$work/builds.txt"; }

echo 'int f(void);' >"$work/recipe/source.c"
: >"$work/builds.txt"

# A build that stops half way is no entry: the next run builds it again.
for stop in library headers; do
  before=$(builds)
  if FIXTURE_STOP=$stop fixture >/dev/null; then
    fail "a build that stops after its $stop succeeds"
  fi
  [[ $(builds) == $((before + 1)) ]] || fail "the run after a build stopped after its $stop did not build"
done
ls "$SPHERES_CACHE"/fixture/*/installed >/dev/null 2>&1 &&
  fail "a build that stopped after its library or headers is marked installed"
before=$(builds)
prefix=$(fixture) || fail "the whole build fails"
[[ $(builds) == $((before + 1)) ]] || fail "the complete recipe did not build"
for file in lib/libfixture.a include/fixture.h COPYING; do
  [[ -f $prefix/$file ]] || fail "the entry $prefix has no $file"
done
[[ $prefix == "$SPHERES_CACHE"/fixture/1.0-*/prefix ]] ||
  fail "the entry $prefix is not under fixture/VERSION-HASH/"

# The same recipe again finds its entry.
before=$(builds)
again=$(fixture) || fail "the recipe's second run fails"
[[ $again == "$prefix" ]] || fail "the same recipe gave $again, then $prefix"
[[ $(builds) == "$before" ]] || fail "the same recipe built again"
[[ -d $SPHERES_CACHE/fixture/$(basename "$(dirname "$prefix")")/build ]] &&
  fail "the entry kept its build directory"

# What the hash covers: each change is an entry of its own.
declare -A entries=([first]=$prefix)
echo 'int g(void);' >"$work/recipe/source.c"
entries[changed input]=$(fixture)
entries[a key]=$(fixture --key 'flags=-O2')
entries[an argument]=$(fixture -- complete)
entries[a dependency]=$(fixture --prefix "$prefix")
for change in "changed input" "a key" "an argument" "a dependency"; do
  [[ -f ${entries[$change]}/COPYING ]] || fail "$change: no complete entry"
  for other in "${!entries[@]}"; do
    [[ $other == "$change" || ${entries[$other]} != "${entries[$change]}" ]] ||
      fail "$change and $other share the entry ${entries[$change]}"
  done
done

# Another clone of the same recipe, elsewhere, finds the entry: a path into
# the clone among the arguments is keyed by what it names, not by where the
# clone is.
here_entry=$(fixture -- "$cache_clone/web/mesa")
elsewhere_entry=$(cache_clone=$work/another-clone fixture -- "$work/another-clone/web/mesa")
[[ $elsewhere_entry == "$here_entry" ]] ||
  fail "the same recipe in another clone gave $elsewhere_entry, here $here_entry"
[[ $(cache_clone=$work/another-clone fixture -- "$cache_clone/web/mesa") != "$here_entry" ]] ||
  fail "a path outside the clone is left out of the hash"

# Two runs of one new recipe at once: one builds, the other waits for it.
echo 'int h(void);' >"$work/recipe/source.c"
before=$(builds)
FIXTURE_BUILD_SECONDS=1 fixture >"$work/run1.txt" &
FIXTURE_BUILD_SECONDS=1 fixture >"$work/run2.txt" &
wait
[[ $(builds) == $((before + 1)) ]] || fail "two runs at once built $(($(builds) - before)) times"
[[ -s $work/run1.txt ]] && cmp -s "$work/run1.txt" "$work/run2.txt" ||
  fail "two runs at once printed $(cat "$work/run1.txt") and $(cat "$work/run2.txt")"

# A failing step: the call fails, its log's error is shown.
broken_build() {  # entry
  cache_step configure sh -c 'echo "checking the compiler"; echo "error: no compiler"; exit 1'
}
: >"$work/stderr.txt"
if cached_install broken broken_build >/dev/null 2>"$work/stderr.txt"; then
  fail "a build whose configure step fails succeeds"
fi
grep -q 'error: no compiler' "$work/stderr.txt" || fail "the failed step's error is not shown"
grep -q 'configure failed (log: .*/configure.log)' "$work/stderr.txt" ||
  fail "the failed step's log is not named"

# wasm_flags: the target of each optimisation knob of docs/web.md's table.
declare -A knob_target=([SPHERES_WEB_MESA_OPT]=mesa [SPHERES_WEB_GLU_OPT]=glu [SPHERES_WEB_GLEW_OPT]=glew
  [SPHERES_WEB_GLUT_OPT]=glut [SPHERES_WEB_OPT]=spheres [SPHERES_WEB_EXAMPLES_OPT]=examples)
mapfile -t rows < <(grep -E '^\| `SPHERES_WEB_[A-Z_]*OPT`' "$root/docs/web.md")
((${#rows[@]} == ${#knob_target[@]})) ||
  fail "docs/web.md lists ${#rows[@]} optimisation knobs, wasm_flags has ${#knob_target[@]} targets"
unset SPHERES_WEB_SIMD SPHERES_WEB_LTO "${!knob_target[@]}"
for row in "${rows[@]}"; do
  knob=$(sed -E 's/^\| `([A-Z_]+)`.*/\1/' <<<"$row")
  default=$(sed -nE 's/^[^|]*\|[^|]*\| `([0-9a-z])` \(default.*/\1/p' <<<"$row")
  target=${knob_target[$knob]:-}
  [[ -n $target ]] || { fail "docs/web.md's knob $knob is no target's"; continue; }
  [[ $(wasm_flags "$target") == "-O$default" ]] ||
    fail "$target: $(wasm_flags "$target"), docs/web.md's default for $knob is $default"
  for other in "${!knob_target[@]}"; do
    flags=$(env "$other=z" bash -c 'source "$1" && wasm_flags "$2"' - "$root/web/cache.sh" "$target")
    if [[ $other == "$knob" ]]; then
      [[ $flags == -Oz ]] || fail "$knob=z gives $target $flags"
    else
      [[ $flags == "-O$default" ]] || fail "$other=z gives $target $flags"
    fi
  done
  flags=$(SPHERES_WEB_SIMD=1 SPHERES_WEB_LTO=1 wasm_flags "$target")
  [[ $flags == "-O$default -msimd128 -flto" ]] || fail "SIMD and LTO give $target $flags"
done

if ((failures)); then
  echo "cache_test: $failures failures" >&2
  exit 1
fi
echo "cache_test: every check passed"
