// Drawing straight into the program's window from a test, outside its frame,
// and reading back what was drawn.  The window's back buffer is the canvas:
// draw between the clear and the read, no swap needed.
#pragma once

#include <vector>

// The projection a canvas draws under.
enum class CanvasProjection {
  Pixels,  // one unit per window pixel, origin at the bottom-left corner; z 1..-1 to depth 0..1
  Scene    // the program's own projection, as its reshape left it
};

// For its lifetime: every attribute and both matrices are saved; the chosen
// projection is loaded, the modelview is the identity, lighting and
// texturing are off, the colour buffer is cleared to black and the depth
// buffer to 1.  The destructor puts everything back as it was.
class Canvas {
 public:
  explicit Canvas(CanvasProjection projection = CanvasProjection::Pixels);
  ~Canvas();
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;
  // Clears colour (to black) and depth (to 1) again.
  void clear();
};

// A rectangle of the back buffer, addressed in window pixels with the origin
// at the bottom-left corner, as OpenGL numbers them.
struct PixelBlock {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char *at(int px, int py) const { return &rgb[((py - y) * width + (px - x)) * 3]; }
  bool isBlack(int px, int py) const {
    const unsigned char *p = at(px, py);
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
  bool is(int px, int py, unsigned char r, unsigned char g, unsigned char b) const {
    const unsigned char *p = at(px, py);
    return p[0] == r && p[1] == g && p[2] == b;
  }
  // Pixels that are not black.
  int litCount() const;
};
PixelBlock readBlock(int x, int y, int width, int height);
// Depth values of the same kind of rectangle, row by row from the bottom.
std::vector<float> readDepth(int x, int y, int width, int height);

// An integer state value: glGetIntegerv of `which` (a GLenum).
int glInteger(unsigned which);

// GL_CURRENT_RASTER_POSITION: window x, y, depth, clip w.
struct RasterPosition {
  float x, y, z, w;
};
RasterPosition rasterPosition();
