#!/usr/bin/env bash
# The README's benchmark command: installs what is missing, builds, and on a
# virtual X display of its own measures
#   - frames per second of the program's frame against the peers (empty, glu,
#     solid, list, and bare: the frame without axes and labels) at n = 3, 10,
#     30, 100, 200, with the allocator tuned as the program has it, and the
#     program's frame alone untuned (frame_rate_bench, Google Benchmark);
#   - the real program as a user starts it: time to the first frame, frame
#     rate, page faults per frame and peak memory, tuned and untuned
#     (bench/program_probe.cpp), and page faults per frame counted by perf;
#   - the real program against a labelless gluSphere program of its own
#     (bench/glu_spheres.cpp), alternately (scripts/bench-programs.sh);
#   - the plot of frames per second against n (scripts/plot-bench.sh).
# Results go to $SPHERES_BUILD_DIR/bench-results (default build/bench-results)
# or to the directory given as the first argument.  Further arguments go to
# frame_rate_bench, e.g. --benchmark_repetitions=3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
out=${1:-$build/bench-results}
shift || true
"$root/scripts/setup.sh"
source "$root/scripts/packages.sh"
# What only the benchmark uses: the plot, page-fault counts, peak memory.
extras=(gnuplot-nox linux-perf time)
ensure_packages "${extras[@]}" || echo "could not install ${extras[*]}: going on without" >&2
# Only what is measured: the rest of the tree need not build for this.
"$root/scripts/build.sh" --target spheres --target frame_rate_bench \
  --target program_probe --target glu_spheres
source "$root/scripts/xvfb.sh"
start_virtual_display
mkdir -p "$out"
bench=$build/bench/frame_rate_bench
probe=$build/bench/libprogram_probe.so
subdivisions=(3 10 30 100 200)

{
  echo "date: $(date -u +%Y-%m-%dT%H:%M:%SZ)"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/conditions.txt"

# 1. Every method at every n, in random interleaved order so that a change of
# machine load spreads over all of them alike.
echo "== frame_rate_bench"
"$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.5 --benchmark_out="$out/frame-rate-tuned.json" \
  --benchmark_out_format=json --summary_csv="$out/frame-rate-tuned.csv" "$@" |
  tee "$out/frame-rate-tuned.txt"
echo "load after the interleaved run: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/conditions.txt"

# The program's frame with the allocator tuned and untuned, alternately, one
# process for each n and variant: in a process that has already drawn other
# frames, the heap may be pinned by memory allocated since, which hides the
# churn.
echo "== frame_rate_bench, ours, tuned and untuned, one process each"
rm -f "$out/frame-rate-allocator.txt"
echo "n,ours_tuned,ours_untuned,faults_per_frame_tuned,faults_per_frame_untuned" \
  >"$out/frame-rate-allocator.csv"
for n in "${subdivisions[@]}"; do
  row=$n
  for variant in tuned untuned; do
    flags=(--benchmark_filter="^ours/$n/" --benchmark_repetitions=5 --benchmark_min_time=0.5)
    [[ $variant == untuned ]] && flags+=(--untuned)
    "$bench" "${flags[@]}" --summary_csv="$out/ours-$variant.csv" "$@" |
      tee -a "$out/frame-rate-allocator.txt" >/dev/null
    row+=",$(tail -n1 "$out/ours-$variant.csv" | cut -d, -f2),$(tail -n1 "$out/ours-$variant.csv" | cut -d, -f7)"
  done
  # n, fps tuned, faults tuned, fps untuned, faults untuned -> fps first
  echo "$row" | awk -F, -v OFS=, '{print $1, $2, $4, $3, $5}' >>"$out/frame-rate-allocator.csv"
done
rm -f "$out/ours-tuned.csv" "$out/ours-untuned.csv"
cat "$out/frame-rate-allocator.csv"

# 2. The real program, as a user starts it, at every n, tuned and untuned
# alternately, three rounds; fewer frames where they are slow.  20 frames of
# warm-up take the keys that set n.
echo "== the program (probe), three rounds"
for round in 1 2 3; do
  for n in "${subdivisions[@]}"; do
    for untuned in 0 1; do
      frames=$((n >= 200 ? 30 : n >= 100 ? 60 : 300))
      SPHERES_PROBE_N=$n SPHERES_PROBE_UNTUNED=$untuned SPHERES_PROBE_WARMUP=20 \
        SPHERES_PROBE_FRAMES=$frames SPHERES_PROBE_T0=$(date +%s%N) LD_PRELOAD=$probe \
        "$build/spheres" 2>&1 | sed -n 's/^probe: //p' | paste -sd' '
    done
  done
done | tee "$out/program-runs.txt"
median() {  # key n untuned: the median over the rounds
  grep " n=$2 untuned=$3 " "$out/program-runs.txt" | tr ' ' '\n' | sed -n "s/^$1=//p" |
    sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
{
  echo "n untuned fps faults_per_frame first_frame_ms maxrss_kib (medians of three)"
  for n in "${subdivisions[@]}"; do
    for untuned in 0 1; do
      echo "$n $untuned $(median fps "$n" "$untuned") $(median faults_per_frame "$n" "$untuned")" \
        "$(median first_frame_ms "$n" "$untuned") $(median maxrss_kib "$n" "$untuned")"
    done
  done
} | tee "$out/program.txt"

# The whole program against a program of its own that draws the same spheres
# with gluSphere and no labels, alternately, five rounds.
echo "== the program against the labelless gluSphere program, five rounds"
SPHERES_BUILD_DIR=$build "$root/scripts/bench-programs.sh" "$out" 5
echo "load after the programs: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/conditions.txt"

# 3. Page faults of the real program counted by perf: the difference between
# 250 and 50 measured frames, divided by 200, leaves start-up out.
if perf stat -e page-faults true >/dev/null 2>&1; then
  echo "== perf stat -e page-faults, the program, per frame"
  for n in 10 30 100; do
    for untuned in 0 1; do
      counts=()
      for frames in 50 250; do
        counts+=("$(SPHERES_PROBE_FRAMES=$frames SPHERES_PROBE_N=$n SPHERES_PROBE_UNTUNED=$untuned \
          SPHERES_PROBE_WARMUP=20 LD_PRELOAD=$probe perf stat -x, -e page-faults "$build/spheres" 2>&1 >/dev/null |
          grep page-faults | cut -d, -f1)")
      done
      echo "n=$n untuned=$untuned faults_per_frame=$(((counts[1] - counts[0]) / 200))"
    done
  done | tee "$out/perf-page-faults.txt"
else
  echo "perf cannot count page faults here: skipped" | tee "$out/perf-page-faults.txt"
fi

# 4. Peak memory of the program left running for 10 seconds at its default n.
echo "== /usr/bin/time -v, 10 seconds at n = 10"
for untuned in 0 1; do
  rss=$(SPHERES_PROBE_UNTUNED=$untuned SPHERES_PROBE_FRAMES=1000000000 LD_PRELOAD=$probe \
    /usr/bin/time -v timeout 10 "$build/spheres" 2>&1 | sed -n 's/.*Maximum resident.*: //p' || true)
  echo "untuned=$untuned maxrss_kib=$rss"
done | tee "$out/peak-memory.txt"

echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/conditions.txt"
"$root/scripts/plot-bench.sh" "$out"
echo "Results in $out"
