#!/usr/bin/env bash
# The gallery in the page against the gallery on Linux: each program of
# examples/gallery goes through the steps of its steps file on both sides,
# the Linux program on $DISPLAY with real X input (gallery_linux.sh), the
# site's page of it in each browser named with real browser input
# (gallery_session.mjs), and every picture of every window at every step must
# be the same on both sides:
#   - byte for byte against the Linux program under softpipe, the rasterizer
#     the page's Mesa runs too, for every program that softpipe draws on Linux;
#   - for a program it cannot (its steps file's linux-drivers leave softpipe
#     out: single-buffered windows with the accumulation buffer on Xvfb),
#     against llvmpipe, allowing only the two rasterizers' differences: the
#     mean difference over the picture's pixels and channels no larger than
#     between native softpipe and native llvmpipe on the gallery's shapes
#     (edges of polygons, lines and glyphs fall on other pixels there, and
#     the accumulation buffer adds up each pass's edges): at most 0.65 % of
#     full scale (ImageMagick's MAE), measured on shapes' wire frames; but
#     byte for byte when the steps file says 'exact' (pictures with no edge
#     for the two rasterizers to put apart).
#
#   gallery_web_test.sh EXAMPLES_SITE_DIR GALLERY_BUILD_DIR WORK_DIR BROWSER... [-- PROGRAM...]
#
# The steps files are tests/web/gallery/PROGRAM.steps, or STEPS_DIR's (the
# demos on the toolkit that draw only when asked have theirs in
# tests/web/demos/).
set -euo pipefail
examples=$1 programs_dir=$2 work=$3
shift 3
browsers=() programs=()
while (($#)); do
  if [[ $1 == -- ]]; then
    shift
    programs=("$@")
    break
  fi
  browsers+=("$1")
  shift
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../windows/checks.sh"
source "$here/gallery_steps.sh"
fresh_work_dir "$work"
steps_dir=${STEPS_DIR:-$here/gallery}
((${#programs[@]})) || mapfile -t programs < <(basename -s .steps "$steps_dir"/*.steps)
max_mean=0.0065

for program in "${programs[@]}"; do
  steps=$steps_dir/$program.steps
  read_gallery_steps "$steps" || { fail "$steps cannot be used"; continue; }
  driver=softpipe
  [[ " ${gallery_drivers[*]} " == *" softpipe "* ]] || driver=${gallery_drivers[0]}
  out=$work/$program
  mkdir -p "$out"
  GALLIUM_DRIVER=$driver "$here/gallery_linux.sh" "$programs_dir/$program" "$steps" "$out" \
    >"$out/linux.log" 2>&1 || { fail "$program: the Linux side (see $out/linux.log)"; continue; }
  for browser in "${browsers[@]}"; do
    mkdir -p "$out/$browser"
    node "$here/gallery_session.mjs" "$examples" "$program" "$steps" "$out/$browser" "$browser" ||
      { fail "$program: the page's side in $browser (above)"; continue; }
    compared=0 exact=0
    for linux in "$out"/linux-*.png; do
      picture=$(basename "$linux")
      web=$out/$browser/web-${picture#linux-}
      [[ -f $web ]] || { fail "$program in $browser: no picture ${web##*/}"; continue; }
      compared=$((compared + 1))
      different=$(compare -metric AE "$linux" "$web" null: 2>&1) || true
      if [[ $different == 0 ]]; then
        exact=$((exact + 1))
      elif [[ $driver == softpipe || $gallery_exact == 1 ]]; then
        fail "$program in $browser: ${picture#linux-} differs from $driver's on Linux in $different pixels"
      else
        mean=$(compare -metric MAE "$linux" "$web" null: 2>&1 | sed -nE 's/.*\((.*)\)/\1/p') || true
        awk -v m="$mean" -v most="$max_mean" 'BEGIN { exit !(m != "" && m <= most) }' ||
          fail "$program in $browser: ${picture#linux-} differs from $driver's by $mean of full scale on average (at most $max_mean)"
        echo "$program in $browser: ${picture#linux-} against $driver: $different pixels differ, by $mean of full scale on average"
      fi
    done
    ((compared)) || fail "$program in $browser: no pictures compared"
    echo "$program in $browser: $exact of $compared pictures the same as $driver's on Linux, byte for byte"
  done
done
end_checks
echo "The gallery in the page against Linux: every window at every step, in ${browsers[*]}."
