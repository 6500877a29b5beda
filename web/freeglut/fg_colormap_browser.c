/* Colour index maps: no window in a page has one (GLUT_INDEX windows
 * cannot be made), so there is nothing to set, get or copy. */
#include <GL/freeglut.h>

#include "fg_internal.h"

void fgPlatformSetColor(int idx, float r, float g, float b) {
  (void)idx;
  (void)r;
  (void)g;
  (void)b;
}

float fgPlatformGetColor(int idx, int comp) {
  (void)idx;
  (void)comp;
  return -1.0f;
}

void fgPlatformCopyColormap(int win) {
  (void)win;
}
