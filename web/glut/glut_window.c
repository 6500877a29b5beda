/* GLUT for the browser: the one window, drawn by OSMesa into memory and put
 * on the page's <canvas> at each glutSwapBuffers, and the callbacks, which
 * the page's events reach through the entry points at the end of this file
 * (called by glut_page.js).
 */
#include <GL/osmesa.h>
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <stdlib.h>

#include "glut_page.h"

static struct {
  int width, height; /* the window's size: the canvas's and the buffer's */
  int created;
  OSMesaContext context;
  unsigned char *pixels; /* RGBA, the top row first */
  int modifiers;         /* of the event being delivered */
  int redisplay;         /* a redisplay is posted */
  double startMs;        /* the page's clock at glutInit */
  void (*display)(void);
  void (*reshape)(int width, int height);
  void (*keyboard)(unsigned char key, int x, int y);
  void (*special)(int key, int x, int y);
  void (*mouse)(int button, int state, int x, int y);
  void (*motion)(int x, int y);
  void (*idle)(void);
} window = {.width = 300, .height = 300};

/* The command line is the page's: there are no GLUT options to take. */
void glutInit(int *argc, char **argv) {
  (void)argc;
  (void)argv;
  window.startMs = spheres_glut_elapsed_ms();
}

/* The canvas has RGBA colour, a 24-bit depth buffer and double buffering,
 * whatever is asked: it is what the program asks for. */
void glutInitDisplayMode(unsigned int mode) {
  (void)mode;
}

void glutInitWindowSize(int width, int height) {
  if (width > 0 && height > 0 && !window.created) {
    window.width = width;
    window.height = height;
  }
}

/* A page has no window position. */
void glutInitWindowPosition(int x, int y) {
  (void)x;
  (void)y;
}

/* (Re)binds the context to a buffer of the window's size.  OSMesa draws with
 * the top row first, the order of the canvas's ImageData. */
static int bindBuffer(void) {
  unsigned char *pixels = realloc(window.pixels, (size_t)window.width * window.height * 4);
  if (!pixels) return 0;
  window.pixels = pixels;
  if (!OSMesaMakeCurrent(window.context, window.pixels, GL_UNSIGNED_BYTE, window.width,
                         window.height))
    return 0;
  OSMesaPixelStore(OSMESA_Y_UP, 0);
  return 1;
}

int glutCreateWindow(const char *title) {
  if (window.created) return 1; /* one window */
  window.context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, NULL);
  if (!window.context || !bindBuffer()) {
    spheres_glut_fail("OSMesa could not make an OpenGL context");
    exit(1);
  }
  window.created = 1;
  window.redisplay = 1;
  spheres_glut_open(title, window.width, window.height);
  return 1;
}

int glutGetWindow(void) {
  return window.created ? 1 : 0;
}

void glutPostRedisplay(void) {
  window.redisplay = 1;
  spheres_glut_request_frame();
}

/* The frame is finished in memory, then copied to the canvas.  Its alpha is
 * made opaque: the page shows the colour buffer as a window would, whatever
 * alpha the program cleared it with. */
void glutSwapBuffers(void) {
  glFinish();
  const size_t size = (size_t)window.width * window.height * 4;
  for (size_t i = 3; i < size; i += 4) window.pixels[i] = 255;
  spheres_glut_present(window.pixels, window.width, window.height);
}

int glutGet(GLenum state) {
  switch (state) {
    case GLUT_WINDOW_WIDTH:
      return window.width;
    case GLUT_WINDOW_HEIGHT:
      return window.height;
    case GLUT_WINDOW_X:
    case GLUT_WINDOW_Y:
      return 0;
    case GLUT_ELAPSED_TIME:
      return (int)(spheres_glut_elapsed_ms() - window.startMs);
    default:
      return -1;
  }
}

int glutGetModifiers(void) {
  return window.modifiers;
}

void glutDisplayFunc(void (*func)(void)) {
  window.display = func;
}
void glutReshapeFunc(void (*func)(int width, int height)) {
  window.reshape = func;
}
void glutKeyboardFunc(void (*func)(unsigned char key, int x, int y)) {
  window.keyboard = func;
}
void glutSpecialFunc(void (*func)(int key, int x, int y)) {
  window.special = func;
}
void glutMouseFunc(void (*func)(int button, int state, int x, int y)) {
  window.mouse = func;
}
void glutMotionFunc(void (*func)(int x, int y)) {
  window.motion = func;
}
void glutIdleFunc(void (*func)(void)) {
  window.idle = func;
  if (func) spheres_glut_request_frame();
}

/* The browser runs the loop: this hands control back to the page, which
 * calls the entry points below, and unwinds main without ending the
 * program. */
void glutMainLoop(void) {
  spheres_glut_start();
  emscripten_unwind_to_js_event_loop();
}

/* Entry points, called by the page with the event's modifiers. */

/* The canvas took a new size: the window's first size, at the start of
 * the loop, or a new one. */
EMSCRIPTEN_KEEPALIVE void spheresGlutReshape(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (width != window.width || height != window.height) {
    window.width = width;
    window.height = height;
    if (!bindBuffer()) {
      spheres_glut_fail("no memory for a window of that size");
      exit(1);
    }
  }
  if (window.reshape)
    window.reshape(width, height);
  else
    glViewport(0, 0, width, height);
  window.redisplay = 1;
}

/* An animation frame: the display, if one is posted, then the idle
 * callback.  Returns whether another frame is wanted. */
EMSCRIPTEN_KEEPALIVE int spheresGlutFrame(void) {
  if (window.redisplay && window.display) {
    window.redisplay = 0;
    window.display();
  }
  if (window.idle) window.idle();
  return window.idle != NULL || window.redisplay;
}

EMSCRIPTEN_KEEPALIVE void spheresGlutKeyboard(int key, int x, int y, int modifiers) {
  window.modifiers = modifiers;
  if (window.keyboard) window.keyboard((unsigned char)key, x, y);
}

EMSCRIPTEN_KEEPALIVE void spheresGlutSpecial(int key, int x, int y, int modifiers) {
  window.modifiers = modifiers;
  if (window.special) window.special(key, x, y);
}

EMSCRIPTEN_KEEPALIVE void spheresGlutMouse(int button, int state, int x, int y, int modifiers) {
  window.modifiers = modifiers;
  if (window.mouse) window.mouse(button, state, x, y);
}

EMSCRIPTEN_KEEPALIVE void spheresGlutMotion(int x, int y, int modifiers) {
  window.modifiers = modifiers;
  if (window.motion) window.motion(x, y);
}
