#!/usr/bin/env bash
# The floor of the GPU page's frame: the WebGL 2 page of bench/web/floor/
# (plain WebGL 2, the driver's own shaders, the least the picture needs)
# against the pages of the same frames through Mesa's WebGL 2 driver
# (?gl=gpu) and on softpipe (?gl=soft), and the native program on llvmpipe,
# in rounds (each program going first in turn), on the two cores given
# (default 4,5; taskset -c), in the bench's Chromium with WebGL.  Each line
# carries /proc/loadavg.
#   floor-lists        the lists window's frame, 1024 x 768, in its canvas
#   floor-lists-fbo    drawn into a texture and blitted, as the driver does
#   floor-lists-copy   that, and drawn onto a 2D canvas (drawImage), as a
#                      page shows a window whose canvas is not WebGL's
#   floor-lists-sync   floor-lists with a pixel read back at each frame's end:
#                      its callback_ms is the time SwiftShader takes to draw it
#   floor-lists-640    the lists frame at 640 x 480
#   floor-lists-64     at 64 x 48: hardly a fragment, the vertices' cost
#   floor-lists-gpu-compositing   floor-lists in a Chromium without the
#                      bench's --disable-gpu (its compositor on SwiftShader too)
#   floor-clear        a 1024 x 768 clear alone
#   floor-spheres      Spheres' frame at n = 10, 250 x 250
#   page-lists-gpu, page-lists-soft    bench/lit_lists.cpp's page, both paths
#   page-spheres-gpu   Spheres' page at n = 10 on the GPU path
#   llvmpipe-lists     bench/lit_lists.cpp natively on llvmpipe
#
#   bench-floor.sh [OUT_DIR [ROUNDS [CORES]]]   default build-web/floor-results, 3, 4,5
# Needs scripts/web.sh's build-web/ (site and SDK) and the native build's
# lit_lists and program_probe (scripts/build.sh); SPHERES_FLOOR_PROGRAMS lists
# the programs to run (default all of the above).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web_dir=${SPHERES_WEB_DIR:-$root/build-web}
build=${SPHERES_BUILD_DIR:-$root/build}
out=${1:-$web_dir/floor-results}
rounds=${2:-3}
cores=${3:-4,5}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} PATH=/usr/bin:$PATH
source "$root/scripts/bench_rounds.sh"
source "$root/scripts/xvfb.sh"
start_virtual_display
mkdir -p "$out"

# The lists program's page, linked against the site's SDK as any GLUT program is.
lists=$out/lists-page
if [[ ! -f $lists/index.wasm || $root/bench/lit_lists.cpp -nt $lists/index.wasm ]]; then
  mkdir -p "$lists"
  # shellcheck disable=SC2046  # pkg-config prints several words on purpose
  env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$web_dir/sdk/lib/pkgconfig" bash -c \
    'em++ -O3 -o "$1" "$2" $(pkg-config --cflags --libs --static glut)' - "$lists/index.html" \
    "$root/bench/lit_lists.cpp"
fi

floor() { taskset -c "$cores" node "$root/bench/web/floor.mjs" "$@" frames=200; }
page() { taskset -c "$cores" node "$root/bench/web/frame_time.mjs" "$@"; }
run() {  # program n
  local report
  case $1 in
    floor-lists) report=$(floor scene=lists) ;;
    floor-lists-fbo) report=$(floor scene=lists fbo=1) ;;
    floor-lists-copy) report=$(floor scene=lists fbo=1 copy=1) ;;
    floor-lists-sync) report=$(floor scene=lists sync=1) ;;
    floor-lists-640) report=$(floor scene=lists w=640 h=480) ;;
    floor-lists-64) report=$(floor scene=lists w=64 h=48) ;;
    floor-lists-gpu-compositing) report=$(SPHERES_FLOOR_FLAGS="- --disable-gpu" floor scene=lists) ;;
    floor-clear) report=$(floor scene=clear) ;;
    floor-spheres) report=$(floor scene=spheres w=250 h=250) ;;
    page-lists-gpu) report=$(page "$lists" 10 20 100 gpu) ;;
    page-lists-soft) report=$(page "$lists" 10 20 100 soft) ;;
    page-spheres-gpu) report=$(page "$web_dir/site" 10 20 200 gpu) ;;
    llvmpipe-lists)
      report=$(GALLIUM_DRIVER=llvmpipe SPHERES_PROBE_N=10 SPHERES_PROBE_WARMUP=20 \
        SPHERES_PROBE_FRAMES=100 SPHERES_PROBE_T0=$(date +%s%N) LD_PRELOAD=$build/bench/libprogram_probe.so \
        taskset -c "$cores" "$build/bench/lit_lists" 2>&1 | sed -n 's/^probe: //p' | paste -sd' ' |
        sed 's/n=[0-9]* untuned=[0-9]* //')
      report="$report frame_ms=$(awk -v f="$(tr ' ' '\n' <<<"$report" | sed -n 's/^fps=//p')" 'BEGIN {printf "%.2f", 1000 / f}')"
      ;;
  esac
  echo "program=$1 n=$2 ${report/renderer=*/} load=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' /)"
}

read -ra programs <<<"${SPHERES_FLOOR_PROGRAMS:-floor-lists floor-lists-fbo floor-lists-copy floor-lists-sync floor-lists-640 floor-lists-64 floor-lists-gpu-compositing floor-clear floor-spheres page-lists-gpu page-lists-soft page-spheres-gpu llvmpipe-lists}"
{
  echo "date: $(date -u +%Y-%m-%dT%H:%M:%SZ) cores: $cores"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores"
  echo "browser: $(chromium --version 2>/dev/null | head -1)"
} | tee "$out/floor-conditions.txt"
in_rounds "$rounds" 1 run "${programs[@]}" | tee "$out/floor-runs.txt"
{
  echo "program fps ms_per_frame callback_ms (medians of $rounds rounds; ms_per_frame = 1000 / fps;" \
    "callback_ms: the frame callback's median, the pages' frame_ms)"
  for program in "${programs[@]}"; do
    fps=$(median_of "$out/floor-runs.txt" fps "$program" 1)
    callback=$(median_of "$out/floor-runs.txt" callback_ms "$program" 1)
    [[ -n $callback ]] || callback=$(median_of "$out/floor-runs.txt" frame_ms "$program" 1)
    [[ $program != llvmpipe-* ]] || callback=-
    echo "$program $fps $(awk -v f="$fps" 'BEGIN {printf "%.1f", 1000 / f}') $callback"
  done
} | tee "$out/floor.txt"
