#include "frame_features.h"

#include <stdlib.h>

// The axes are drawn unlit in pure yellow; the spheres are lit and textured,
// so nothing else in the frame comes close to it.
static bool isYellow(const unsigned char *rgb) {
  return rgb[0] > 200 && rgb[1] > 200 && rgb[2] < 60;
}

bool isBackground(const unsigned char *rgb, int tolerance) {
  for (int c = 0; c < 3; c++)
    if (abs(rgb[c] - BACKGROUND_LEVEL) > tolerance) return false;
  return true;
}

// The edges of the drawn picture: within 2 of the background counts as it.
static bool nearBackground(const unsigned char *rgb) {
  return isBackground(rgb, 2);
}

PixelRun xAxisLine(const Frame &frame) {
  PixelRun best;
  for (int y = 0; y < frame.height; y++) {
    int x = 0;
    while (x < frame.width) {
      if (!isYellow(frame.at(x, y))) {
        x++;
        continue;
      }
      const int start = x;
      while (x < frame.width && isYellow(frame.at(x, y))) x++;
      if (x - start > best.length) best = {y, start, x - start};
    }
  }
  return best;
}

static int drawnRun(const Frame &frame, int x, int y, int stepX, int stepY) {
  if (nearBackground(frame.at(x, y))) return 0;
  int length = 1;
  for (int sense : {-1, 1}) {
    int px = x + sense * stepX, py = y + sense * stepY;
    while (px >= 0 && py >= 0 && px < frame.width && py < frame.height &&
           !nearBackground(frame.at(px, py))) {
      length++;
      px += sense * stepX;
      py += sense * stepY;
    }
  }
  return length;
}

int drawnWidthThrough(const Frame &frame, int x, int y) {
  return drawnRun(frame, x, y, 1, 0);
}

int drawnHeightThrough(const Frame &frame, int x, int y) {
  return drawnRun(frame, x, y, 0, 1);
}
