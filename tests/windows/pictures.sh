#!/usr/bin/env bash
# Sourced: pictures of a window on $DISPLAY, and the comparison of two of them
# pixel by pixel, for the Windows build's tests.
#   window_picture WINDOW FILE   saves the window's pixels (xwd) as FILE.png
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

picture_differences() {
  local size
  size=$(identify -format '%w %h' "$1")
  paste -d' ' <(convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3) \
    <(convert "$2" -depth 8 rgb:- | od -An -v -tu1 -w3) |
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
