/*
 * Sets up a bare drawing state in the current window for a Canvas's lifetime and reads back
 * colour, depth and GL state. The constructor pushes every attribute and both matrices before
 * changing anything, so the destructor's pops, in reverse order, restore them.
 */
#include "gl_canvas.h"

#include <GL/glut.h>

Canvas::Canvas(CanvasProjection projection) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  if (projection == CanvasProjection::Pixels) {
    glLoadIdentity();
    // Scene keeps the pushed projection unchanged; Pixels maps (0, 0) to the bottom-left pixel.
    glOrtho(0, glutGet(GLUT_WINDOW_WIDTH), 0, glutGet(GLUT_WINDOW_HEIGHT), -1, 1);
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1);
  clear();
}

Canvas::~Canvas() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}

void Canvas::clear() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int PixelBlock::litCount() const {
  int lit = 0;
  // A pixel counts once if any of its three channels is nonzero.
  for (size_t i = 0; i < rgb.size(); i += 3) lit += rgb[i] || rgb[i + 1] || rgb[i + 2];
  return lit;
}

PixelBlock readBlock(int x, int y, int width, int height) {
  PixelBlock block;
  block.x = x;
  block.y = y;
  block.width = width;
  block.height = height;
  block.rgb.resize(width * height * 3);
  glFinish();
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Rows are packed without padding, so a 5-pixel RGB row takes 15 bytes, not 16, and width *
  // height * 3 bytes suffice.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, block.rgb.data());
  glPopClientAttrib();
  return block;
}

std::vector<float> readDepth(int x, int y, int width, int height) {
  std::vector<float> depth(width * height);
  glFinish();
  glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  return depth;
}

int glInteger(unsigned which) {
  GLint value = 0;
  glGetIntegerv(which, &value);
  return value;
}

RasterPosition rasterPosition() {
  float p[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, p);
  return {p[0], p[1], p[2], p[3]};
}
