#!/usr/bin/env bash
# Remakes docs/spheres.gif, the animation at the top of the README, from the
# real program on a virtual display: a few seconds of the spin, then a SHIFT
# drag that turns the camera, then a CTRL drag that zooms, sent as real X input
# (xdotool).  The program runs at its own pace while its window is grabbed with
# xwd ten times a second; each frame of the GIF lasts as long as it was on
# screen.  X leaves the pointer out of a window grab, so it is drawn in where
# xdotool put it, and a caption under the window names the input.
# Usage: readme-animation.sh [OUT.gif]; the frames stay in
# $SPHERES_BUILD_DIR/readme-animation (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SPHERES_BUILD_DIR:-$root/build}
out=${1:-$root/docs/spheres.gif}
"$root/scripts/setup.sh"
source "$root/scripts/packages.sh"
ensure_packages xdotool gifsicle fonts-dejavu-core
"$root/scripts/build.sh" --target spheres
source "$root/scripts/xvfb.sh"
start_virtual_display
work=$build/readme-animation
rm -rf "$work"
mkdir -p "$work/frames"
convert=/usr/bin/convert # ImageMagick's own, whatever stands first in PATH

"$build/spheres" &
program=$!
window=$(wait_for_window Spheres)
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "left=" $NF}
                                      /Absolute upper-left Y/ {print "top=" $NF}')"
xdotool mousemove 0 0 # out of the window until the first drag
sleep 1               # past the first frames

# Microseconds since the epoch, without starting a process.
now() { echo "${EPOCHREALTIME/./}"; }

# The grabs: ten a second, each named by the time it was taken, until the
# file "stop" appears.
grab() {
  local next wait
  next=$(now)
  while [[ ! -e $work/stop ]]; do
    xwd -silent -id "$window" >"$work/frames/$(now).xwd"
    next=$((next + 100000))
    wait=$((next - $(now)))
    if ((wait > 0)); then sleep "0.$(printf %06d "$wait")"; fi
  done
}
# Where the pointer is, fifty times a second, as "time x y" lines.
track() {
  local chain=() line x y
  for _ in $(seq 50); do chain+=(getmouselocation sleep 0.02); done
  while [[ ! -e $work/stop ]]; do
    # xdotool prints "x:120 y:150 screen:0 window:1234" for each location.
    stdbuf -oL xdotool "${chain[@]}" | while read -r line; do
      x=${line#x:} y=${line#* y:}
      echo "$(now) ${x%% *} ${y%% *}"
    done
  done
}
grab &
grabber=$!
track >"$work/pointer.txt" &
tracker=$!

# The input, one xdotool command for each drag so that its steps keep time,
# and the caption of each stretch in captions.txt as "time name".
caption() { echo "$(now) $1" >>"$work/captions.txt"; }
drag() { # modifier x y dx dy steps: a left drag of dx, dy in equal steps, 1/30 s apart
  local modifier=$1 x=$2 y=$3 dx=$4 dy=$5 steps=$6 moves=() i
  for ((i = 1; i <= steps; i++)); do
    moves+=(mousemove $((x + dx * i / steps)) $((y + dy * i / steps)) sleep 0.033)
  done
  xdotool mousemove "$x" "$y" sleep 0.3 keydown "$modifier" mousedown 1 "${moves[@]}" \
    mouseup 1 keyup "$modifier"
}
caption spin
sleep 2.5
caption shift
drag shift $((left + 85)) $((top + 110)) 50 30 60
caption ctrl
drag ctrl $((left + 125)) $((top + 80)) 0 50 35
drag ctrl $((left + 125)) $((top + 150)) 0 -80 45
sleep 0.6
touch "$work/stop"
wait "$grabber" "$tracker"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

# Each frame: the window, the pointer where it was at the grab (a white arrow
# drawn black-edged, its tip on the hot spot), and the caption below.
declare -A captions=(
  [spin]="the spheres spin"
  [shift]="SHIFT + left drag: the camera turns"
  [ctrl]="CTRL + left drag: zoom"
)
frames=()
for xwd in "$work"/frames/*.xwd; do
  taken=$(basename "$xwd" .xwd)
  read -r x y < <(awk -v t="$taken" '$1 <= t {x = $2; y = $3} END {print x + 0, y + 0}' \
    "$work/pointer.txt")
  caption=$(awk -v t="$taken" '$1 <= t {c = $2} END {print c}' "$work/captions.txt")
  pointer=()
  ((x -= left, y -= top))
  if ((x >= 0 && y >= 0 && x < 250 && y < 250)); then
    pointer=(-fill white -stroke black -strokewidth 1
      -draw "polygon $x,$y $x,$((y + 15)) $((x + 4)),$((y + 11)) $((x + 7)),$((y + 17)) $((x + 9)),$((y + 16)) $((x + 6)),$((y + 10)) $((x + 11)),$((y + 10))")
  fi
  "$convert" "xwd:$xwd" "${pointer[@]}" -background '#303030' -gravity south -splice 0x20 \
    -font DejaVu-Sans -pointsize 11 -fill white -stroke none \
    -annotate +0+4 "${captions[${caption:-spin}]}" "$work/frames/$taken.png"
  frames+=("$taken")
done

# The GIF: each frame shown until the next grab; the last as long as the mean.
args=()
for ((i = 0; i < ${#frames[@]}; i++)); do
  if ((i + 1 < ${#frames[@]})); then
    delay=$(((frames[i + 1] - frames[i] + 5000) / 10000))
  else
    delay=$(((frames[i] - frames[0]) / (i * 10000)))
  fi
  args+=(-delay "$delay" "$work/frames/${frames[i]}.png")
done
"$convert" "${args[@]}" -loop 0 +dither -colors 64 -layers Optimize "$work/raw.gif"
gifsicle -O3 --colors 32 --lossy=80 "$work/raw.gif" -o "$out"
echo "Wrote $out: ${#frames[@]} frames, $(($(stat -c %s "$out") / 1024)) KiB"
