#!/usr/bin/env bash
# Sourced: reads a gallery steps file (its format: tests/web/gallery/README.md).
#   read_gallery_steps FILE   sets
#     gallery_windows      the program's top-level windows, by title;
#     gallery_drivers      the Mesa drivers its Linux side runs on (llvmpipe
#                          softpipe when the file does not say);
#     gallery_exit_status  the status Escape at the end ends the program
#                          with (a line 'exit-status N'; 0 without one);
#     gallery_exact        1 when the file says its pictures are the same on
#                          every driver (a line 'exact'), else 0;
#     gallery_gpu_refused  1 when the page's GPU path cannot give the
#                          program its context (a line 'gpu-refused'), else 0;
#     gallery_gpu_unlike   the GPU path's bound on its pictures against
#                          llvmpipe's where the program needs its own (a
#                          line 'gpu-unlike N'), else empty;
#     gallery_step_names   the steps' names, in order;
#     gallery_step_lines   the steps' lines, comments taken off;
#   and returns non-zero, saying why on standard error, when the file names
#   no window, has no step, or names two steps alike.
# shellcheck disable=SC2034  # the variables it sets are for the sourcing script
read_gallery_steps() {
  local line first rest name
  gallery_windows=() gallery_drivers=(llvmpipe softpipe) gallery_exact=0 gallery_exit_status=0
  gallery_gpu_refused=0 gallery_gpu_unlike=
  gallery_step_names=() gallery_step_lines=()
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    [[ $line =~ ^[[:space:]]*$ ]] && continue
    read -r first rest <<<"$line"
    case $first in
      windows) read -ra gallery_windows <<<"$rest" ;;
      linux-drivers) read -ra gallery_drivers <<<"$rest" ;;
      exact) gallery_exact=1 ;;
      gpu-refused) gallery_gpu_refused=1 ;;
      gpu-unlike) gallery_gpu_unlike=${rest%% *} ;;
      exit-status) gallery_exit_status=${rest%% *} ;;
      *)
        name=$first
        if [[ " ${gallery_step_names[*]} " == *" $name "* ]]; then
          echo "$1: two steps are named '$name'" >&2
          return 1
        fi
        gallery_step_names+=("$name")
        gallery_step_lines+=("$line")
        ;;
    esac
  done <"$1"
  ((${#gallery_windows[@]})) || { echo "$1 names no windows (a line 'windows TITLE...')" >&2; return 1; }
  ((${#gallery_step_names[@]})) || { echo "$1 has no steps" >&2; return 1; }
}
