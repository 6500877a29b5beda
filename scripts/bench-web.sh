#!/usr/bin/env bash
# The web build's benchmark: the program's frame in headless Chromium, timed
# in the page (bench/web/frame_time.mjs), against the native program as a
# user starts it on Mesa's softpipe and llvmpipe (bench/program_probe.cpp,
# the measure of scripts/bench-programs.sh: frames counted at the buffer
# swap), at n = 3, 10, 30 and 100, and a program of lit, depth-tested
# display lists in a 1024 x 768 window (bench/lit_lists.cpp, "n=lists") and
# in a 640 x 480 one ("n=lists640"), natively and built against each site's
# SDK.  The runs alternate at every n, the one
# that goes first changing from round to round, so that a change of machine
# load hits all of them alike; each result line carries /proc/loadavg.
# Every site's page runs twice in each round, in a browser with WebGL 2: as
# program=LABEL with ?gl=soft (softpipe, the path of a browser without
# WebGL 2) and as program=LABEL-gpu with ?gl=gpu (Mesa's WebGL 2 driver;
# each result line's gl= says which path the page took: softpipe where the
# site's Mesa has no such driver).
# Also measured: the time from the page's navigation to its first picture
# (every page run is a fresh page), the wasm memory after the frames, and the
# site's size, raw and gzip -9, file by file.
#
#   bench-web.sh [OUT_DIR [ROUNDS]]     default build-web/bench-results, 3
#
# The site measured is $SPHERES_WEB_DIR/site (default build-web/site), made by
# scripts/web.sh unless SPHERES_BENCH_NO_BUILD=1.  With SPHERES_WEB_VARIANTS
# set to "LABEL=SITE_DIR ..." (other builds of the site, e.g. made with
# scripts/web.sh's options into other directories), each of those takes its
# turn in every round too, as program=web-LABEL.
# SPHERES_BENCH_N lists the subdivisions timed (default "3 10 30 100 lists";
# "lists" is the 1024 x 768 program and "lists640" the same at 640 x 480,
# whose pages for a site SITE_DIR are built against SITE_DIR/../sdk, the SDK
# scripts/web.sh makes beside it).
# The first picture is also timed over SPHERES_BENCH_LOADS fresh loads of
# each site (default 20; 0: none), the sites in turn, each load in a browser
# context of its own (bench/web/first_picture.mjs).
# Writes web-runs.txt (every run), web.txt (medians and ratios),
# first-picture-runs.txt and first-picture.txt (median and slowest of the
# loads) and site-size.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web_dir=${SPHERES_WEB_DIR:-$root/build-web}
build=${SPHERES_BUILD_DIR:-$root/build}
out=${1:-$web_dir/bench-results}
rounds=${2:-3}
read -ra subdivisions <<<"${SPHERES_BENCH_N:-3 10 30 100 lists}"
loads=${SPHERES_BENCH_LOADS:-20}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

"$root/scripts/setup.sh"
source "$root/scripts/packages.sh"
source "$root/scripts/bench_rounds.sh"
ensure_packages chromium nodejs
[[ ${SPHERES_BENCH_NO_BUILD:-0} == 1 ]] || "$root/scripts/web.sh"
"$root/scripts/build.sh" --target spheres --target program_probe --target lit_lists
if [[ ! -d $root/tests/web/node_modules/puppeteer-core ]]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
source "$root/scripts/xvfb.sh"
start_virtual_display
mkdir -p "$out"
probe=$build/bench/libprogram_probe.so

declare -A sites=([web]=$web_dir/site)
for variant in ${SPHERES_WEB_VARIANTS:-}; do
  sites[web-${variant%%=*}]=${variant#*=}
done
# Each site on both paths: LABEL on softpipe, LABEL-gpu on the GPU.
declare -A paths=()
for label in "${!sites[@]}"; do
  paths[$label]=soft
  sites[$label-gpu]=${sites[$label]}
  paths[$label-gpu]=gpu
done

# The lists program's window size by n, as its arguments (none: 1024 x 768).
declare -A lists_sizes=([lists]="" [lists640]="640 480")
# The lists program's pages for each site (n=lists, n=lists640), linked
# against the site's SDK as any GLUT program is (its pkg-config modules), at
# the program's -O3; a size other than the program's own is given to main as
# the page's Module.arguments.
declare -A lists_pages=()
for n in "${!lists_sizes[@]}"; do
  [[ " ${subdivisions[*]} " == *" $n "* ]] || continue
  export PATH=/usr/bin:$PATH
  for label in "${!sites[@]}"; do
    [[ ${paths[$label]} == soft ]] || continue
    sdk=$(dirname "${sites[$label]}")/sdk
    [[ -d $sdk/lib/pkgconfig ]] || { echo "No SDK beside ${sites[$label]}: $label skips n=$n" >&2; continue; }
    page=$out/$n-$label
    mkdir -p "$page"
    size=()
    if [[ -n ${lists_sizes[$n]} ]]; then
      read -ra words <<<"${lists_sizes[$n]}"
      printf "Module['arguments'] = ['%s', '%s'];\n" "${words[@]}" >"$page.pre.js"
      size=(--pre-js "$page.pre.js")
    fi
    # shellcheck disable=SC2046  # pkg-config prints several words on purpose
    env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" bash -c \
      'em++ -O3 -o "$1" "$2" "${@:3}" $(pkg-config --cflags --libs --static glut)' - "$page/index.html" \
      "$root/bench/lit_lists.cpp" ${size[@]+"${size[@]}"} >"$page.log" 2>&1 || { cat "$page.log" >&2; exit 1; }
    lists_pages[$n-$label]=$page
    lists_pages[$n-$label-gpu]=$page
  done
done

{
  echo "date: $(date -u +%Y-%m-%dT%H:%M:%SZ)"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores"
  echo "browser: $(chromium --version 2>/dev/null | head -1)"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/web-conditions.txt"

frames_at() {
  if [[ $1 == lists* ]]; then echo 100; else echo $(($1 >= 100 ? 60 : $1 >= 30 ? 200 : 400)); fi
}

run() {  # program n
  local frames report program=$build/spheres n=$2 site=${sites[$1]:-} size=()
  frames=$(frames_at "$2")
  # The lists program starts as it stays: no keys (n = 10 types none).
  if [[ $2 == lists* ]]; then
    program=$build/bench/lit_lists n=10 site=${lists_pages[$2-$1]:-}
    read -ra size <<<"${lists_sizes[$2]}"
  fi
  case $1 in
    softpipe | llvmpipe)
      report=$(GALLIUM_DRIVER=$1 SPHERES_PROBE_N=$n SPHERES_PROBE_WARMUP=20 \
        SPHERES_PROBE_FRAMES=$frames SPHERES_PROBE_T0=$(date +%s%N) LD_PRELOAD=$probe \
        "$program" ${size[@]+"${size[@]}"} 2>&1 | sed -n 's/^probe: //p' | paste -sd' ' | sed 's/n=[0-9]* untuned=[0-9]* //')
      # The frame's cost, from the rate, as the page's is given.
      local fps
      fps=$(tr ' ' '\n' <<<"$report" | sed -n 's/^fps=//p')
      report="$report frame_ms=$(awk -v f="$fps" 'BEGIN {printf "%.2f", 1000 / f}')"
      ;;
    *)
      [[ -n $site ]] || return 0
      report=$(node "$root/bench/web/frame_time.mjs" "$site" "$n" 20 "$frames" "${paths[$1]}")
      ;;
  esac
  echo "program=$1 n=$2 $report load=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' /)"
}

programs=(softpipe llvmpipe "${!sites[@]}")
in_rounds "$rounds" "${subdivisions[*]}" run "${programs[@]}" | tee "$out/web-runs.txt"

median() {  # key program n
  median_of "$out/web-runs.txt" "$1" "$2" "$3"
}
{
  echo "program n frame_ms fps first_picture_ms heap_mib ratio_to_softpipe ratio_to_llvmpipe" \
    "(medians of $rounds rounds; native: the rate counted at the swap, frame_ms = 1000 / fps)"
  for n in "${subdivisions[@]}"; do
    soft=$(median frame_ms softpipe "$n")
    llvm=$(median frame_ms llvmpipe "$n")
    for program in "${programs[@]}"; do
      ms=$(median frame_ms "$program" "$n")
      first=$(median first_picture_ms "$program" "$n")
      [[ -n $first ]] || first=$(median first_frame_ms "$program" "$n")
      heap=$(median heap_mib "$program" "$n")
      echo "$program $n $ms $(median fps "$program" "$n") ${first:--} ${heap:--}" \
        "$(awk "BEGIN {printf \"%.2f %.2f\", $ms / $soft, $ms / $llvm}")"
    done
  done
} | tee "$out/web.txt"

# The first picture over fresh loads, the sites in turn load by load.
web_programs=()
for program in "${programs[@]}"; do [[ $program == web* ]] && web_programs+=("$program"); done
for ((load = 1; load <= loads; load++)); do
  for program in $(in_turn "$load" "${web_programs[@]}"); do
    echo "program=$program $(node "$root/bench/web/first_picture.mjs" "${sites[$program]}" 1 stream "${paths[$program]}" |
      sed 's/^load=1 //') load=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' /)"
  done
done | tee "$out/first-picture-runs.txt"
{
  echo "program loads median_first_picture_ms slowest_first_picture_ms over_1500ms"
  for program in "${web_programs[@]}"; do
    { grep "^program=$program " "$out/first-picture-runs.txt" || true; } | sed -n 's/.*first_picture_ms=\([0-9]*\).*/\1/p' |
      sort -n | awk -v p="$program" '{v[NR] = $1; if ($1 > 1500) over++}
        END {if (NR) printf "%s %d %d %d %d\n", p, NR, v[int((NR + 1) / 2)], v[NR], over}'
  done
} | tee "$out/first-picture.txt"

{
  echo "file raw_bytes gzip9_bytes"
  for label in "${!sites[@]}"; do
    [[ ${paths[$label]} == soft ]] || continue
    total=0 total_gzip=0
    for file in "${sites[$label]}"/*; do
      [[ -f $file ]] || continue
      raw=$(stat -c %s "$file")
      packed=$(gzip -9 -c "$file" | wc -c)
      total=$((total + raw)) total_gzip=$((total_gzip + packed))
      echo "$label/$(basename "$file") $raw $packed"
    done
    echo "$label/total $total $total_gzip"
  done
} | tee "$out/site-size.txt"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/web-conditions.txt"
echo "Results in $out"
