#!/usr/bin/env bash
# Sourced: pictures of a window on $DISPLAY, and the comparison of two of them
# pixel by pixel, for the Windows build's tests.
#   window_picture WINDOW FILE   saves the window's pixels (xwd) as FILE.png
#   still_picture WINDOW FILE    saves the window's picture once it has
#                                stopped changing (see below)
#   rgb_pixels FILE              prints its pixels, "R G B" a line
#   picture_differences A B      compares two pictures of the same size and
#                                prints NAME=VALUE lines (see below)
# A pixel of the Spheres window is one of:
#   background  the clear colour, 0.75 grey: exactly (191, 191, 191);
#   axis        the axes and their labels, drawn unlit in pure yellow, cyan or
#               magenta: (255, 255, 0), (0, 255, 255), (255, 0, 255);
#   drawn       anything else: the lit, textured spheres, the grey grid.
# picture_differences prints
#   width, height      of A;
#   axis_mismatch      pixels that are axis pixels in one picture and not the
#                      same axis pixel in the other;
#   background_mismatch pixels that are background in one picture only: the
#                      outlines of what is drawn, which differ where the
#                      spheres' polygons stand at another angle of their spin;
#   drawn_changed      pixels drawn in both whose colours differ;
#   drawn_a, drawn_b   drawn pixels in each;
#   red_a green_a blue_a, red_b green_b blue_b
#                      drawn pixels whose strongest channel is red, green or
#                      blue by more than 32: where each light colours the
#                      spheres.

window_picture() {
  xwd -silent -id "$1" | convert xwd:- "$2"
}

# A program that draws only when asked has finished drawing once two
# pictures in a row are the same and of more than one colour (a window not
# yet drawn is of one); after 20 s, the last picture taken.
still_picture() {
  local deadline=$((SECONDS + 20)) before after
  window_picture "$1" "$2"
  after=$(rgb_pixels "$2")
  while ((SECONDS < deadline)); do
    sleep 0.2
    before=$after
    window_picture "$1" "$2"
    after=$(rgb_pixels "$2")
    [[ $after == "$before" && $(sort -u <<<"$after" | head -2 | wc -l) == 2 ]] && return 0
  done
}

# A picture's pixels, one "R G B" line each, row by row from the top.
rgb_pixels() {
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3
}

picture_differences() {
  local size
  size=$(identify -format '%w %h' "$1")
  paste -d' ' <(rgb_pixels "$1") <(rgb_pixels "$2") |
    awk -v size="$size" '
      function kind(r, g, b) {
        if (r == 191 && g == 191 && b == 191) return "background"
        if ((r == 255 && g == 255 && b == 0) || (r == 0 && g == 255 && b == 255) ||
            (r == 255 && g == 0 && b == 255)) return "axis"
        return "drawn"
      }
      function light(r, g, b) {
        if (r > g + 32 && r > b + 32) return "red"
        if (g > r + 32 && g > b + 32) return "green"
        if (b > r + 32 && b > g + 32) return "blue"
        return ""
      }
      {
        ka = kind($1, $2, $3); kb = kind($4, $5, $6)
        if ((ka == "axis" || kb == "axis") && ($1 != $4 || $2 != $5 || $3 != $6)) axis++
        if ((ka == "background") != (kb == "background")) background++
        if (ka == "drawn") { drawnA++; la = light($1, $2, $3); if (la != "") countA[la]++ }
        if (kb == "drawn") { drawnB++; lb = light($4, $5, $6); if (lb != "") countB[lb]++ }
        if (ka == "drawn" && kb == "drawn" && ($1 != $4 || $2 != $5 || $3 != $6)) changed++
      }
      END {
        split(size, wh, " ")
        printf "width=%d\nheight=%d\naxis_mismatch=%d\nbackground_mismatch=%d\n", wh[1], wh[2], axis, background
        printf "drawn_changed=%d\ndrawn_a=%d\ndrawn_b=%d\n", changed, drawnA, drawnB
        printf "red_a=%d\ngreen_a=%d\nblue_a=%d\n", countA["red"], countA["green"], countA["blue"]
        printf "red_b=%d\ngreen_b=%d\nblue_b=%d\n", countB["red"], countB["green"], countB["blue"]
      }'
}

# The bounding box of the pixels of one colour (is), or of any other colour
# (not), inside a rectangle (corners included, rows counted from the top):
# prints "count left top right bottom", or "0" when there are none.
#   colour_box FILE is|not R G B X0 Y0 X1 Y1
colour_box() {
  local width
  width=$(identify -format '%w' "$1")
  rgb_pixels "$1" |
    awk -v w="$width" -v match_="$2" -v r="$3" -v g="$4" -v b="$5" -v x0="$6" -v y0="$7" \
      -v x1="$8" -v y1="$9" '
      {
        x = (NR - 1) % w; y = int((NR - 1) / w)
        if (x < x0 || x > x1 || y < y0 || y > y1) next
        if (($1 == r && $2 == g && $3 == b) != (match_ == "is")) next
        if (!n++) { left = right = x; top = bottom = y }
        if (x < left) left = x
        if (x > right) right = x
        if (y < top) top = y
        if (y > bottom) bottom = y
      }
      END { if (n) print n, left, top, right, bottom; else print 0 }'
}

# The pixels that show the background colour in one picture only (two
# pictures of the same size): where what is drawn differs in shape, whatever
# its colours.
#   background_mismatch A B R G B
background_mismatch() {
  paste -d' ' <(rgb_pixels "$1") <(rgb_pixels "$2") |
    awk -v r="$3" -v g="$4" -v b="$5" '
      (($1 == r && $2 == g && $3 == b) != ($4 == r && $5 == g && $6 == b)) { n++ }
      END { print n + 0 }'
}
