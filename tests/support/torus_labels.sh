#!/usr/bin/env bash
# Sourced: where the C demo of examples/c-demo shows its labels, for the
# tests that run it on another platform (Windows under Wine, the web) and
# against the Linux build.  Needs colour_box (tests/windows/pictures.sh) and
# fail (tests/windows/checks.sh).
#   check_torus_labels PICTURE BUILD   fails for each label of the demo's
#                                      first picture that is not where its
#                                      anchor projects, or shows though it
#                                      is hidden
#
# Where the labels' anchors fall, by hand: the eye stands 6 units in front of
# the origin, the frustum is 1 unit wide at 1 unit, the window 300 pixels
# square, so (x, y, z) lands at column 150 + 300 x / (6 - z) and, counted
# from the top, row 149 - 300 y / (6 - z) (row 0 is the top row, pixel row
# 299 from the bottom).  A label's first glyph starts at that column, and its
# letters stand on that row.  The labels are depth-tested: x and y stand
# inside the torus's tube (radius 1 +- 0.3 in the plane z = 0) and are
# hidden; the demo's own and z show.
#   label  colour                    anchor              column  row   shows
#   torus  lit (not the background)  (-0.5, 1.3, 0)      125     84    yes
#   x      yellow                    (1.05, 0.05, 0.05)  202.9   146.5 no
#   y      cyan                      (0.05, 1.05, 0.05)  152.5   96.1  no
#   z      magenta                   (0.05, 0.05, 1.05)  153.0   146.0 yes
torus_labels=(
  "torus not 26 26 51 125 84 1"
  "x is 255 255 0 202 146 0"
  "y is 0 255 255 152 96 0"
  "z is 255 0 255 153 146 1"
)

check_torus_labels() {  # picture build
  local label name match r g b column row shows count left bottom
  for label in "${torus_labels[@]}"; do
    read -r name match r g b column row shows <<<"$label"
    # Above and right of the anchor, down to its row: the first glyphs, no
    # axis line, and (left of the centre column) not the torus's rim.
    read -r count left _ _ bottom <<<"$(colour_box "$1" "$match" "$r" "$g" "$b" \
      $((column - 3)) $((row - 14)) $((column + 12)) "$row")"
    if ((!shows)); then
      ((count == 0)) || fail "$2: the $name label shows, though its anchor is inside the torus"
    elif ((count < 4)); then
      fail "$2: no $name label at ($column, $row)"
    elif ((left < column - 1 || left > column + 1 || bottom != row)); then
      fail "$2: the $name label starts at column $left, its letters stand on row $bottom;" \
        "its anchor is at column $column, row $row"
    fi
  done
}
