// Features found in the pixels of a frame, to measure where the picture is
// and how large it is drawn.
#pragma once

#include "test_window.h"

// The scene's clear colour, 0.75 grey, as the frame buffer holds it: 191 in
// each 8-bit channel, 0xbfbfbf as a pixel of a 24-bit X image.
enum { BACKGROUND_LEVEL = 191, BACKGROUND_PIXEL = 0xbfbfbf };

// Whether an RGB pixel shows the background, each channel within
// `tolerance` of it.
bool isBackground(const unsigned char *rgb, int tolerance = 0);

// A horizontal run of pixels in one row.
struct PixelRun {
  int row = -1, start = -1, length = 0;
};

// The longest horizontal run of the x axis's yellow in the frame: the x axis
// line, which starts at the scene's origin.  length 0 when there is none.
PixelRun xAxisLine(const Frame &frame);

// Lengths of the runs of pixels that differ from the background through
// (x, y), along its row and along its column: the extent of whatever is drawn
// there.  0 when (x, y) itself shows the background.
int drawnWidthThrough(const Frame &frame, int x, int y);
int drawnHeightThrough(const Frame &frame, int x, int y);
