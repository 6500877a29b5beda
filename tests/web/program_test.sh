#!/usr/bin/env bash
# The web page of Spheres against the Linux program under softpipe, the
# rasterizer that the page's Mesa runs too.  Both go through the steps of
# program_steps.txt (a SHIFT drag, a CTRL drag, an ALT drag, x five times,
# the right arrow key fifteen times, CTRL + the left arrow, space (the
# grid), + three times, - five times, Enter), the Linux program on $DISPLAY
# with real X input (linux_session.sh), the page in headless Chromium with
# real browser input (program_session.mjs, which also checks the title, the
# canvas, the focus, the browser's own actions, Escape, "Quitter" and the
# console).  Both hold their idle back, so each step's picture is the frame
# at a known spin: the first at spin 0, then 40 idle steps, then one after
# each step.
#
# What is compared, at every step:
#   - the Linux program's picture must fit the view the step has set up, and
#     the page's must fit it and agree with the Linux one, in what the spin
#     cannot change (tests/support/compare_pictures.py, the comparison the
#     Windows build's tests use; the view of each step is in the table);
#   - and beyond that the two must be the same, pixel for pixel: the same
#     frame at the same spin, drawn by the same rasterizer (how many pixels
#     differ is printed when they do not);
#   - each step must change the page's picture as it is meant to: the spin
#     the spheres and not the axes, the camera and the turns the axes, the
#     grid and Enter the background, + and - the spheres' outline; and at
#     spin 0 each of the three lights colours at least 1000 pixels;
#   - Escape ends the Linux program with status 0.
#
# Each browser's pictures go to WORK_DIR/BROWSER/.
#
# On the GPU path (gpu-chromium, gpu-firefox: the page with ?gl=gpu in a
# browser with WebGL 2), the page's pictures are compared with the Linux
# program's under llvmpipe, a rasterizer of the GPU's kind: the view of each
# step must fit (but for at most GPU_STRAY_LINE_PIXELS pixels of a line that
# end apart), and at most GPU_PIXELS of the 62500 pixels may differ (a
# GPU's pixels are not softpipe's), with the changes of each step as above.
#
#   program_test.sh LINUX_PROGRAM IDLE_GATE_LIBRARY SITE_DIR WORK_DIR [BROWSER...]
# BROWSER: chromium (the default), firefox; phone-chromium, phone-firefox: the
# page on an emulated phone, driven by touch alone (phone_session.mjs);
# gpu-chromium, gpu-firefox: the page on the GPU path.
set -euo pipefail
linux_program=$1 gate_library=$2 site=$3 work=$4
shift 4
browsers=("${@:-chromium}")
here=$(cd "$(dirname "$0")" && pwd)
steps=$here/program_steps.txt
source "$here/../windows/pictures.sh"
source "$here/../windows/checks.sh"
fresh_work_dir "$work"

if [[ " ${browsers[*]}" =~ \ (chromium|firefox|phone-) ]]; then
  GALLIUM_DRIVER=softpipe "$here/linux_session.sh" "$linux_program" "$gate_library" "$steps" "$work" ||
    fail "the Linux program's session did not finish"
fi
# The bound on the GPU path, in pixels of 62500: headless Chromium's WebGL 2
# (SwiftShader) differed from llvmpipe in 1,128 to 1,791 pixels a step
# (scattered shading, and the grid's middle line a row apart), softpipe from
# llvmpipe in 44 to 3,752 (Enter's background).
GPU_PIXELS=${GPU_PIXELS:-2500}
# And in the view check: in the x step 4 pixels of the x axis, whose line
# WebGL draws a row above llvmpipe's where the Z label covers llvmpipe's, have
# no pixel of its colour within 2 pixels in llvmpipe's picture; at most twice
# that many may stray in a step.
GPU_STRAY_LINE_PIXELS=${GPU_STRAY_LINE_PIXELS:-8}
# The GPU path's pages play their steps at the same time as one another and
# as the Linux program on llvmpipe (the browsers are headless: X's pointer
# and keyboard are the Linux side's alone); each page's output and status
# go to its own files, which check_browser reads.
gpu_pids=()
if [[ " ${browsers[*]}" == *" gpu-"* ]]; then
  for browser in "${browsers[@]}"; do
    [[ $browser == gpu-* ]] || continue
    (SPHERES_PAGE_GL=gpu node "$here/program_session.mjs" "$site" "$steps" "$work/$browser" "${browser#*-}" \
      >"$work/session-$browser.log" 2>&1
    echo $? >"$work/session-$browser.status") &
    gpu_pids+=($!)
  done
  GALLIUM_DRIVER=llvmpipe "$here/linux_session.sh" "$linux_program" "$gate_library" "$steps" \
    "$work/llvmpipe" || fail "the Linux program's session on llvmpipe did not finish"
  for pid in "${gpu_pids[@]}"; do
    wait "$pid" || true
  done
fi

value() {  # name, in the output of the last picture_differences
  sed -n "s/^$1=//p" <<<"$differences"
}
compare_pictures=$here/../support/compare_pictures.py
# One browser's pictures against the Linux program's, and each step's change.
check_browser() {  # browser
  local browser=$1 pictures=$work/$1 session=program_session.mjs linux_pictures=$work gl=soft
  local strays=()
  [[ $browser == phone-* ]] && session=phone_session.mjs
  [[ $browser == gpu-* ]] && gl=gpu linux_pictures=$work/llvmpipe strays=(--stray-lines "$GPU_STRAY_LINE_PIXELS")
  if [[ $gl == gpu ]]; then
    cat "$work/session-$browser.log"
    [[ $(cat "$work/session-$browser.status" 2>/dev/null) == 0 ]] ||
      { fail "$browser: the page's session (above)"; return; }
  else
    SPHERES_PAGE_GL=$gl node "$here/$session" "$site" "$steps" "$pictures" "${browser#*-}" ||
      { fail "$browser: the page's session (above)"; return; }
  fi
  while IFS='|' read -r step view; do
    read -r name _ <<<"$step"
    [[ -z $name || $name == \#* ]] && continue
    web=$pictures/web-$name.png linux=$linux_pictures/linux-$name.png
    [[ -f $web && -f $linux ]] || { fail "$browser: no pictures of '$name'"; continue; }
    size=$(identify -format '%w %h' "$web")
    [[ $size == "250 250" ]] || { fail "$browser: the page's picture of '$name' is $size"; continue; }
    # shellcheck disable=SC2086  # the view is several options on purpose
    verdict=$(/usr/bin/python3 "$compare_pictures" $view "${strays[@]}" "$linux" "$web") ||
      fail "$browser: '$name' ($view): $(tr '\n' ' ' <<<"$verdict")"
    # Pixels that differ in any channel (ImageMagick prints the count on
    # standard error and fails when the pictures differ).
    different=$(compare -metric AE "$linux" "$web" null: 2>&1) || true
    if [[ $gl == gpu ]]; then
      echo "$browser: '$name': $different pixels differ from llvmpipe's"
      ((different <= GPU_PIXELS)) ||
        fail "$browser: '$name': the page's picture differs from llvmpipe's in $different pixels" \
          "(at most $GPU_PIXELS)"
    elif [[ $different != 0 ]]; then
      differences=$(picture_differences "$linux" "$web")
      fail "$browser: '$name': the page's picture differs from the Linux program's in $different pixels" \
        "(axes $(value axis_mismatch), outline $(value background_mismatch)," \
        "colour of what is drawn $(value drawn_changed))"
    fi
  done <"$steps"

  # Each step changes the page's picture as it should.
  changed() {  # before after what(axis|background|drawn) least
    differences=$(picture_differences "$pictures/web-$1.png" "$pictures/web-$2.png")
    local count
    count=$(value "$3_$([[ $3 == drawn ]] && echo changed || echo mismatch)")
    ((count >= $4)) || fail "$browser: '$2' changed the page's $3 pixels in only $count (at least $4 expected)"
  }
  if [[ -f $pictures/web-start.png && -f $pictures/web-later.png ]]; then
    differences=$(picture_differences "$pictures/web-start.png" "$pictures/web-start.png")
    for light in red green blue; do
      (($(value ${light}_a) >= 1000)) || fail "$browser: only $(value ${light}_a) $light-lit pixels at spin 0"
    done
    differences=$(picture_differences "$pictures/web-start.png" "$pictures/web-later.png")
    (($(value axis_mismatch) == 0)) || fail "$browser: the axes moved with the spin alone"
    changed start later drawn 3000
    changed later shift axis 80
    changed shift ctrl axis 80
    changed ctrl alt axis 80
    changed alt x axis 80
    changed x right axis 80
    changed right ctrl-left axis 80
    changed ctrl-left space background 1000
    changed space plus background 100
    changed plus minus background 100
    changed minus enter background 10000
  fi
}
for browser in "${browsers[@]}"; do
  check_browser "$browser"
done

for status in "$work"/linux.status "$work"/llvmpipe/linux.status; do
  [[ -f $status ]] || continue
  [[ $(cat "$status") == 0 ]] || fail "Escape ended the Linux program with status $(cat "$status")"
done
[[ -f $work/linux.status || -f $work/llvmpipe/linux.status ]] || fail "the Linux program left no status"

end_checks
echo "The page against the Linux program under softpipe, in ${browsers[*]}: the same pictures" \
  "at every step (drags, keys, the grid, + and -, Enter), the title, the canvas, Escape and" \
  "Quitter, under a strict Content-Security-Policy."
