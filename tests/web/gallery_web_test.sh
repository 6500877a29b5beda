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
# A browser named gpu-chromium or gpu-firefox runs the page on the GPU path
# (?gl=gpu, the browser with WebGL), against the Linux program on llvmpipe,
# which plays its steps while the page plays its own: every picture within
# the bound below (or the steps file's gpu-unlike), and each step's picture
# unlike the step before's Linux picture beyond it (check_gpu_pictures); a
# program whose steps file says gpu-refused must end as Linux does where its
# context cannot be had (check_gpu_refused).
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

# The GPU path's bound, in pixels of a picture (of either picture, with
# no like within a pixel in the other: gpu_pictures.py's 'unlike'), and the
# tolerance of a like, in units of a channel.  Measured (docs/testing.md):
# at most 37 such pixels in a picture of the programs that keep to it, in
# Chromium on SwiftShader and in Firefox on llvmpipe.
GPU_UNLIKE=${GPU_UNLIKE:-60} GPU_TOLERANCE=${GPU_TOLERANCE:-8}
gpu_counts() {  # reference picture: sets differ, beyond, unlike
  local line
  line=$(/usr/bin/python3 "$here/gpu_pictures.py" --tolerance "$GPU_TOLERANCE" "$1" "$2") || return 1
  differ=$(sed -nE 's/.*differ=([0-9]+).*/\1/p' <<<"$line")
  beyond=$(sed -nE 's/.*beyond=([0-9]+).*/\1/p' <<<"$line")
  unlike=$(sed -nE 's/.*unlike=([0-9]+).*/\1/p' <<<"$line")
}

# One browser's pictures on the GPU path against the Linux program's on
# llvmpipe (in LINUX_DIR): each within the bound, and the bound one that
# tells each step's picture from the step before's wherever llvmpipe's two
# differ beyond it (a page stuck a step behind, or drawing the wrong thing,
# fails).
check_gpu_pictures() {  # program browser linux_dir web_dir
  local program=$1 browser=$2 linux_dir=$3 web_dir=$4 compared=0 step window previous linux web
  local differ beyond unlike most=0 GPU_UNLIKE=${gallery_gpu_unlike:-$GPU_UNLIKE}
  for window in "${gallery_windows[@]}"; do
    previous=
    for step in "${gallery_step_names[@]}"; do
      linux=$linux_dir/linux-$step-$window.png web=$web_dir/web-$step-$window.png
      [[ -f $linux ]] || { fail "$program: no Linux picture ${linux##*/}"; continue; }
      [[ -f $web ]] || { fail "$program in $browser: no picture ${web##*/}"; continue; }
      compared=$((compared + 1))
      gpu_counts "$linux" "$web" || { fail "$program in $browser: $step-$window cannot be compared"; continue; }
      echo "$program in $browser: $step-$window against llvmpipe: $differ pixels differ, $beyond by more" \
        "than $GPU_TOLERANCE, $unlike with no like within a pixel"
      ((unlike > most)) && most=$unlike
      ((unlike <= GPU_UNLIKE)) ||
        fail "$program in $browser: $step-$window: $unlike pixels with no like within a pixel in llvmpipe's" \
          "(at most $GPU_UNLIKE)"
      if [[ -n $previous ]]; then
        gpu_counts "$previous" "$linux"
        if ((unlike > 2 * GPU_UNLIKE)); then
          gpu_counts "$previous" "$web"
          ((unlike > GPU_UNLIKE)) ||
            fail "$program in $browser: $step-$window passes against the step before's picture too" \
              "($unlike pixels unlike): the bound does not tell the steps apart"
        fi
      fi
      previous=$linux
    done
  done
  ((compared)) || fail "$program in $browser: no pictures compared"
  echo "$program in $browser: $compared pictures on the GPU path within $GPU_UNLIKE pixels of llvmpipe's" \
    "(at most $most)"
}

# A program whose context the GPU path cannot give (its steps file says
# gpu-refused: a core profile of OpenGL 3.3, where the driver gives 2.1)
# must get the answer Linux gives on a driver of that version: no window,
# and the program ends with status 1.  The Linux side is llvmpipe told to
# be a driver of OpenGL 2.1 (MESA_GL_VERSION_OVERRIDE).
check_gpu_refused() {  # program browser out
  local program=$1 browser=$2 out=$3 status=0
  (cd "$programs_dir" && MESA_GL_VERSION_OVERRIDE=2.1 GALLIUM_DRIVER=llvmpipe timeout 20 "./$program") \
    >"$out/linux-2.1.log" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "$program on Linux with OpenGL 2.1 ended with status $status, not 1 (see $out/linux-2.1.log)"
  mkdir -p "$out/$browser"
  node "$here/gallery_session.mjs" "$examples" "$program" "$steps" "$out/$browser" "$browser" refused ||
    fail "$program: the page's side in $browser (above)"
}

for program in "${programs[@]}"; do
  steps=$steps_dir/$program.steps
  read_gallery_steps "$steps" || { fail "$steps cannot be used"; continue; }
  driver=softpipe
  [[ " ${gallery_drivers[*]} " == *" softpipe "* ]] || driver=${gallery_drivers[0]}
  out=$work/$program
  mkdir -p "$out"
  soft_browsers=() gpu_browsers=()
  for browser in "${browsers[@]}"; do
    if [[ $browser == gpu-* ]]; then gpu_browsers+=("$browser"); else soft_browsers+=("$browser"); fi
  done
  if ((${#soft_browsers[@]})); then
    GALLIUM_DRIVER=$driver "$here/gallery_linux.sh" "$programs_dir/$program" "$steps" "$out" \
      >"$out/linux.log" 2>&1 || { fail "$program: the Linux side (see $out/linux.log)"; continue; }
  fi
  for browser in "${soft_browsers[@]}"; do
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
  ((${#gpu_browsers[@]})) || continue
  if ((gallery_gpu_refused)); then
    for browser in "${gpu_browsers[@]}"; do
      check_gpu_refused "$program" "$browser" "$out"
    done
    continue
  fi
  # The GPU path's pictures against llvmpipe's: the Linux side on llvmpipe
  # (unless it ran there already) plays its steps while the pages play
  # theirs (the browsers are headless: X's pointer and keyboard are the
  # Linux side's alone).
  linux_dir=$out linux_pid=
  if [[ $driver != llvmpipe || ${#soft_browsers[@]} == 0 ]]; then
    linux_dir=$out/llvmpipe
    mkdir -p "$linux_dir"
    GALLIUM_DRIVER=llvmpipe "$here/gallery_linux.sh" "$programs_dir/$program" "$steps" "$linux_dir" \
      >"$linux_dir/linux.log" 2>&1 &
    linux_pid=$!
  fi
  # The browsers' pages play their steps at the same time as each other
  # too, each page's output to a file of its own, shown when it ends.
  sessions=() session_pids=()
  for browser in "${gpu_browsers[@]}"; do
    mkdir -p "$out/$browser"
    node "$here/gallery_session.mjs" "$examples" "$program" "$steps" "$out/$browser" "$browser" \
      >"$out/$browser/session.log" 2>&1 &
    session_pids+=($!)
  done
  for i in "${!gpu_browsers[@]}"; do
    browser=${gpu_browsers[$i]}
    status=0
    wait "${session_pids[$i]}" || status=$?
    cat "$out/$browser/session.log"
    if ((status)); then
      fail "$program: the page's side in $browser (above)"
    else
      sessions+=("$browser")
    fi
  done
  if [[ -n $linux_pid ]] && ! wait "$linux_pid"; then
    fail "$program: the Linux side on llvmpipe (see $linux_dir/linux.log)"
    continue
  fi
  for browser in "${sessions[@]}"; do
    check_gpu_pictures "$program" "$browser" "$linux_dir" "$out/$browser"
  done
done
end_checks
echo "The gallery in the page against Linux: every window at every step, in ${browsers[*]}."
