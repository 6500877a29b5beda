#!/usr/bin/env bash
# Renders the program's icon with librsvg, as the desktop's icon loader does,
# at its own size of 128 pixels, and checks the picture: the program's light
# grey inside rounded corners, the cyan y and yellow x axes between the
# spheres, and four spheres each with black checks and the green, blue and
# red of the three lights.
#
#   icon_test.sh ICON_SVG WORK_DIR
set -euo pipefail
icon=$1 work=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
rsvg-convert -w 128 -h 128 "$icon" -o "$work/icon.png" || fail "librsvg cannot render $icon"
# One line per pixel: x y r g b a, all 0-255.
convert "$work/icon.png" -depth 8 txt:- |
  sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4 \5 \6/p' \
    >"$work/pixels.txt"
(($(wc -l <"$work/pixels.txt") == 128 * 128)) || fail "the icon is not 128 x 128 pixels"

pixel() { awk -v x="$1" -v y="$2" '$1 == x && $2 == y {print $3, $4, $5, $6}' "$work/pixels.txt"; }
expect_pixel() {  # x y what r g b a, each channel within 8
  local x=$1 y=$2 what=$3 got
  got=$(pixel "$x" "$y")
  awk -v got="$got" -v want="$4 $5 $6 $7" 'BEGIN {
    split(got, g); split(want, w)
    for (i = 1; i <= 4; i++) if (g[i] - w[i] > 8 || w[i] - g[i] > 8) exit 1
  }' || fail "pixel ($x, $y), $what, is ($got), not ($4 $5 $6 $7)"
}
expect_pixel 0 0 "a rounded corner" 0 0 0 0
expect_pixel 64 120 "the background below the middle" 191 191 191 255
expect_pixel 64 20 "the y axis" 0 255 255 255
expect_pixel 110 64 "the x axis" 255 255 0 255

# Around each sphere's centre, a square inside its disc: a quarter of the
# pixels or more black, a quarter or more lit, and each light's colour the
# strongest in some of them.
for centre in "35 35" "93 35" "35 93" "93 93"; do
  read -r cx cy <<<"$centre"
  awk -v cx="$cx" -v cy="$cy" '
    function max(a, b) { return a > b ? a : b }
    $1 >= cx - 16 && $1 <= cx + 16 && $2 >= cy - 16 && $2 <= cy + 16 {
      n++
      top = max($3, max($4, $5))
      if (top < 40) black++
      if (top > 120) {
        lit++
        if ($3 == top) red++
        else if ($4 == top) green++
        else blue++
      }
    }
    END {
      printf "sphere at (%d, %d): %d pixels, %d black, %d lit (%d red, %d green, %d blue)\n",
        cx, cy, n, black, lit, red, green, blue
      exit !(black > n / 4 && lit > n / 4 && red > n / 50 && green > n / 50 && blue > n / 50)
    }' "$work/pixels.txt" || fail "the sphere at ($cx, $cy) is not checkered and lit in three colours"
done
echo "The icon shows four checkered spheres lit green, blue and red, and the axes."
