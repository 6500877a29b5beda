/* What glutGet and glutDeviceGet answer in a web page: a window's size and
 * place from its canvas, its buffers from its OpenGL context, the devices
 * a page has.
 */
#include <GL/freeglut.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

/* A value of the current window's context, which freeglut keeps current. */
static int glValue(GLenum name) {
  GLint value = 0;
  if (!fgStructure.CurrentWindow) return 0;
  glGetIntegerv(name, &value);
  return value;
}

int fgPlatformGlutGet(GLenum what) {
  SFG_Window *window = fgStructure.CurrentWindow;
  switch (what) {
    case GLUT_WINDOW_X:
    case GLUT_WINDOW_Y:
      if (!window) return 0;
      /* A sub-window's place is its parent's business; a top-level
       * window's is where the page has put its canvas. */
      if (window->Parent) return what == GLUT_WINDOW_X ? window->State.Xpos : window->State.Ypos;
      return what == GLUT_WINDOW_X ? fgPageWindowX(window->ID) : fgPageWindowY(window->ID);
    case GLUT_WINDOW_WIDTH:
      return window ? window->Window.pContext.width : 0;
    case GLUT_WINDOW_HEIGHT:
      return window ? window->Window.pContext.height : 0;
    case GLUT_WINDOW_BORDER_WIDTH:
    case GLUT_WINDOW_HEADER_HEIGHT:
    case GLUT_WINDOW_COLORMAP_SIZE:
    case GLUT_WINDOW_NUM_SAMPLES:
    case GLUT_WINDOW_STEREO:
    case GLUT_WINDOW_SRGB:
    case GLUT_WINDOW_FORMAT_ID:
      return 0;
    case GLUT_WINDOW_RGBA:
      return window ? 1 : 0;
    case GLUT_WINDOW_DOUBLEBUFFER:
      return window ? window->Window.DoubleBuffered : 0;
    case GLUT_WINDOW_BUFFER_SIZE:
      return glValue(GL_RED_BITS) + glValue(GL_GREEN_BITS) + glValue(GL_BLUE_BITS) +
             glValue(GL_ALPHA_BITS);
    case GLUT_WINDOW_STENCIL_SIZE:
      return glValue(GL_STENCIL_BITS);
    case GLUT_WINDOW_DEPTH_SIZE:
      return glValue(GL_DEPTH_BITS);
    case GLUT_WINDOW_RED_SIZE:
      return glValue(GL_RED_BITS);
    case GLUT_WINDOW_GREEN_SIZE:
      return glValue(GL_GREEN_BITS);
    case GLUT_WINDOW_BLUE_SIZE:
      return glValue(GL_BLUE_BITS);
    case GLUT_WINDOW_ALPHA_SIZE:
      return glValue(GL_ALPHA_BITS);
    case GLUT_WINDOW_ACCUM_RED_SIZE:
      return glValue(GL_ACCUM_RED_BITS);
    case GLUT_WINDOW_ACCUM_GREEN_SIZE:
      return glValue(GL_ACCUM_GREEN_BITS);
    case GLUT_WINDOW_ACCUM_BLUE_SIZE:
      return glValue(GL_ACCUM_BLUE_BITS);
    case GLUT_WINDOW_ACCUM_ALPHA_SIZE:
      return glValue(GL_ACCUM_ALPHA_BITS);
    case GLUT_DISPLAY_MODE_POSSIBLE:
      return (fgState.DisplayMode & (GLUT_INDEX | GLUT_STEREO)) ? 0 : 1;
    default:
      fgWarning("glutGet(): missing enum handle %d", what);
      return -1;
  }
}

int fgPlatformGlutDeviceGet(GLenum what) {
  switch (what) {
    case GLUT_HAS_KEYBOARD:
    case GLUT_HAS_MOUSE:
      return 1;
    case GLUT_NUM_MOUSE_BUTTONS:
      return 3;
    default:
      fgWarning("glutDeviceGet(): missing enum handle %d", what);
      return -1;
  }
}

/* No auxiliary buffers, no multisampling. */
int *fgPlatformGlutGetModeValues(GLenum what, int *size) {
  (void)what;
  *size = 0;
  return NULL;
}
