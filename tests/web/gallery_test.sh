#!/usr/bin/env bash
# The gallery's Linux side checked by itself: each program of examples/gallery
# goes through its steps (tests/web/gallery/PROGRAM.steps) twice on $DISPLAY
# with gallery_linux.sh, and
#   - both runs must end with status 0 on Escape (or the steps file's
#     exit-status);
#   - the two runs' pictures must be the same, pixel for pixel: what the
#     programs draw depends only on the input, never on the time;
#   - every step but the first must change the picture of at least one
#     window (a step that changes nothing tests nothing).
# The browser test compares the page's pictures with the first run's,
# WORK_DIR/PROGRAM/linux-STEP-WINDOW.png.
#
# Under softpipe (GALLIUM_DRIVER=softpipe), Mesa 22.3.6 cannot read back a
# single-buffered window on Xvfb (BadMatch in X_GetImage), so a program whose
# steps file says "linux-drivers llvmpipe" is skipped there.
#
#   gallery_test.sh PROGRAM_DIR WORK_DIR [PROGRAM...]
# PROGRAM_DIR holds the built programs; without PROGRAMs, every one that has
# a steps file.  Exits 77 when every program asked for was skipped.
set -euo pipefail
programs_dir=$1 work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../windows/checks.sh"
source "$here/gallery_steps.sh"
names=("$@")
if ((${#names[@]} == 0)); then
  for steps in "$here"/gallery/*.steps; do names+=("$(basename "$steps" .steps)"); done
fi
driver=${GALLIUM_DRIVER:-llvmpipe}
ran=0

for name in "${names[@]}"; do
  steps=$here/gallery/$name.steps program=$programs_dir/$name
  [[ -f $steps ]] || { fail "no steps file $steps"; continue; }
  [[ -x $program ]] || { fail "no program $program"; continue; }
  read_gallery_steps "$steps"
  if [[ " ${gallery_drivers[*]} " != *" $driver "* ]]; then
    echo "skipped: $name (its Linux side runs on ${gallery_drivers[*]}, not $driver)"
    continue
  fi
  ran=$((ran + 1))
  fresh_work_dir "$work/$name"
  for run in first second; do
    dir=$work/$name
    [[ $run == second ]] && dir=$work/$name/second
    "$here/gallery_linux.sh" "$program" "$steps" "$dir" || { fail "$name: the $run run (above)"; continue 2; }
    [[ $(cat "$dir/linux.status") == "$gallery_exit_status" ]] ||
      fail "$name: Escape ended the $run run with status $(cat "$dir/linux.status")"
  done

  before=()
  for step in "${gallery_step_names[@]}"; do
    changed=0 now=()
    for title in "${gallery_windows[@]}"; do
      picture=$work/$name/linux-$step-$title.png again=$work/$name/second/linux-$step-$title.png
      [[ -f $picture && -f $again ]] || { fail "$name: no picture of $title at '$step'"; continue; }
      different=$(compare -metric AE "$picture" "$again" null: 2>&1) || true
      [[ $different == 0 ]] ||
        fail "$name: the two runs' pictures of $title at '$step' differ in $different pixels"
      now+=("$picture")
    done
    if ((${#before[@]})); then
      for i in "${!now[@]}"; do
        different=$(compare -metric AE "${before[i]}" "${now[i]}" null: 2>&1) || true
        [[ $different == 0 ]] || changed=1
      done
      ((changed)) || fail "$name: step '$step' changed no window's picture"
    fi
    before=("${now[@]}")
  done
  echo "checked: $name, ${#gallery_step_names[@]} steps, ${#gallery_windows[@]} window(s), on $driver"
done

end_checks
((ran > 0)) || exit 77
