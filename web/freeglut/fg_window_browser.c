/* Windows in a web page: each a canvas, drawn by an OSMesa context of its
 * own (or the current window's, under GLUT_USE_CURRENT_CONTEXT) into a
 * buffer in memory, with the buffers the display mode asks for.  What a
 * window system does to a window and a page cannot (place a top-level
 * window, iconify it) does nothing.
 */
#include <GL/freeglut.h>
#include <emscripten.h>
#include <stdlib.h>
#include <string.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

/* OSMesa on the webgl screen: the current context's colour buffer drawn on
 * Module.glutWebGL2's canvas, or read back into the buffer given to
 * OSMesaMakeCurrent (GL_TRUE); or nothing on softpipe (GL_FALSE).  Weak, so
 * that the layer links against a Mesa without the WebGL 2 driver, where the
 * page keeps to softpipe (fgBrowserWebGLDriver). */
extern GLboolean OSMesaPresentWebGL(void) __attribute__((weak));
extern GLboolean OSMesaReadBackWebGL(void) __attribute__((weak));

EMSCRIPTEN_KEEPALIVE int fgBrowserWebGLDriver(void) {
  return OSMesaPresentWebGL != NULL && OSMesaReadBackWebGL != NULL;
}

/* The window whose context and buffer OSMesa draws with now. */
static SFG_Window *bound;

/* Whether windows are drawn on the GPU (the page chose the webgl screen),
 * until OSMesa says otherwise: -1 not yet asked, then 0 or 1.  On the GPU
 * nothing is read back into the windows' buffers. */
static int onGPU = -1;

static int drawnOnGPU(void) {
  if (onGPU < 0) onGPU = OSMesaPresentWebGL && fgPageOnGPU();
  return onGPU;
}

/* Binds the window's context to its buffer, with the top row first. */
static void bind(SFG_Window *window) {
  SFG_PlatformContext *buffers = &window->Window.pContext;
  /* What the window drawn last has left in softpipe's caches goes into its
   * buffer first. */
  if (bound && bound != window && !drawnOnGPU() && OSMesaGetCurrentContext()) glFinish();
  if (!OSMesaMakeCurrent(window->Window.Context, buffers->pixels, GL_UNSIGNED_BYTE, buffers->width,
                         buffers->height))
    fgError("OSMesa could not draw into window %d", window->ID);
  OSMesaPixelStore(OSMESA_Y_UP, 0);
  bound = window;
}

/* Makes the window's buffers width x height (at least 1 x 1). */
static void allocate(SFG_Window *window, int width, int height) {
  SFG_PlatformContext *buffers = &window->Window.pContext;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  const size_t size = (size_t)width * height * 4;
  unsigned char *pixels = realloc(buffers->pixels, size);
  if (!pixels) fgError("Out of memory for a window of %d x %d pixels", width, height);
  /* A new window, or a larger one, starts black, as a new X window does. */
  memset(pixels, 0, size);
  buffers->pixels = pixels;
  if (!(fgState.DisplayMode & GLUT_DOUBLE) || buffers->shown) {
    unsigned char *shown = realloc(buffers->shown, size);
    if (!shown) fgError("Out of memory for a window of %d x %d pixels", width, height);
    buffers->shown = shown;
  }
  buffers->width = width;
  buffers->height = height;
}

/* The page gave the canvas a new size, or the program asked for one. */
void fghBrowserResizeBuffers(SFG_Window *window, int width, int height) {
  allocate(window, width, height);
  if (bound == window) bind(window);
}

void fgPlatformCreateWindow(SFG_Window *window) {
  (void)window;
}

/* Whether a window other than the enumerator's (its data) draws with its
 * context: found once one does. */
static void fghCheckContextShared(SFG_Window *other, SFG_Enumerator *enumerator) {
  const SFG_Window *window = enumerator->data;
  if (other != window && other->Window.Context == window->Window.Context) {
    enumerator->found = GL_TRUE;
    return;
  }
  fgEnumSubWindows(other, fghCheckContextShared, enumerator);
}

static GLboolean fghContextShared(SFG_Window *window) {
  SFG_Enumerator enumerator = {GL_FALSE, window};
  fgEnumWindows(fghCheckContextShared, &enumerator);
  return enumerator.found;
}

/* The window's OpenGL context, with the buffers of its display mode.  The
 * version and profile are those the program asked for, as freeglut asks
 * GLX for them on X11: up to 2.1 (and for menus) the context OSMesa gives
 * unasked, its compatibility profile at the highest version it has; past
 * 2.1 a context of at least that version, from 3.2 in the core profile but
 * where the program asks for the compatibility profile alone (GLX's
 * default profile is the core one, and below 3.2 there is no profile). */
static OSMesaContext createContext(SFG_Window *window, unsigned int mode) {
  int attributes[16], n = 0;
  attributes[n++] = OSMESA_FORMAT;
  attributes[n++] = OSMESA_RGBA;
  attributes[n++] = OSMESA_DEPTH_BITS;
  attributes[n++] = (mode & GLUT_DEPTH) ? 24 : 0;
  attributes[n++] = OSMESA_STENCIL_BITS;
  attributes[n++] = (mode & GLUT_STENCIL) ? 8 : 0;
  attributes[n++] = OSMESA_ACCUM_BITS;
  attributes[n++] = (mode & GLUT_ACCUM) ? 16 : 0;
  if (!fghIsLegacyContextRequested(window)) {
    const int version = fgState.MajorVersion * 10 + fgState.MinorVersion;
    const int compatibility = (fgState.ContextProfile & GLUT_COMPATIBILITY_PROFILE) &&
                              !(fgState.ContextProfile & GLUT_CORE_PROFILE);
    attributes[n++] = OSMESA_CONTEXT_MAJOR_VERSION;
    attributes[n++] = fgState.MajorVersion;
    attributes[n++] = OSMESA_CONTEXT_MINOR_VERSION;
    attributes[n++] = fgState.MinorVersion;
    attributes[n++] = OSMESA_PROFILE;
    attributes[n++] =
        (version >= 32 && !compatibility) ? OSMESA_CORE_PROFILE : OSMESA_COMPAT_PROFILE;
  }
  attributes[n] = 0;
  return OSMesaCreateContextAttribs(attributes, NULL);
}

void fgPlatformOpenWindow(SFG_Window *window, const char *title, GLboolean positionUse, int x,
                          int y, GLboolean sizeUse, int w, int h, GLboolean gameMode,
                          GLboolean isSubWindow) {
  /* Menus draw their entries on plain colour, as on X11. */
  const unsigned int mode = window->IsMenu ? (GLUT_RGB | GLUT_DOUBLE) : fgState.DisplayMode;
  /* Colour index and stereo have no configuration here: freeglut ends the
   * program, as it does on X11 when no visual fits. */
  if (mode & (GLUT_INDEX | GLUT_STEREO)) {
    const char *what = (mode & GLUT_INDEX) ? "colour index (GLUT_INDEX)" : "stereo (GLUT_STEREO)";
    char message[200];
    snprintf(message, sizeof message,
             "The program asks for a window in %s, which a web page cannot give.", what);
    fgPageFail(message);
    fgError("No configuration with the display mode asked for: %s", what);
  }
  if (!positionUse) x = y = -1;
  if (!sizeUse) w = h = 300; /* GLUT's default window size */
  if (gameMode) {
    w = fgState.GameModeSize.X > 0 ? fgState.GameModeSize.X : fgPageWidth();
    h = fgState.GameModeSize.Y > 0 ? fgState.GameModeSize.Y : fgPageHeight();
  }

  if (!window->IsMenu && fgState.UseCurrentContext && fgStructure.CurrentWindow) {
    window->Window.Context = fgStructure.CurrentWindow->Window.Context;
  } else {
    window->Window.Context = createContext(window, mode);
    window->Window.pContext.ownsContext = GL_TRUE;
  }
  if (!window->Window.Context) fghContextCreationError();
  allocate(window, w, h);
  window->Window.Handle = window->ID;

  fgPageOpenWindow(window->ID, window->Parent ? window->Parent->ID : 0, window->IsMenu,
                   isSubWindow ? x : 0, isSubWindow ? y : 0, w, h, title);
  if (gameMode) fgPageFullScreen(window->ID, 1);
  /* The first size and place reach the program as a window system's
   * first configure event would; a menu waits to be shown. */
  fgBrowserQueueConfigure(window->ID, isSubWindow ? x : 0, isSubWindow ? y : 0, w, h);
  if (!window->IsMenu) {
    window->State.Visible = GL_TRUE;
    fgBrowserQueueShown(window->ID, 1);
  }
  bind(window);
}

void fgPlatformCloseWindow(SFG_Window *window) {
  if (bound == window) bound = NULL;
  if (window->Window.pContext.ownsContext && !fghContextShared(window)) {
    if (OSMesaGetCurrentContext() == window->Window.Context) OSMesaMakeCurrent(NULL, NULL, 0, 0, 0);
    OSMesaDestroyContext(window->Window.Context);
  }
  window->Window.Context = NULL;
  free(window->Window.pContext.pixels);
  free(window->Window.pContext.shown);
  window->Window.pContext.pixels = window->Window.pContext.shown = NULL;
  fgPageCloseWindow(window->ID);
}

void fgPlatformSetWindow(SFG_Window *window) {
  if (!window || !window->Window.Context) return;
  window->Window.pContext.drawn = 1;
  if (bound != window || OSMesaGetCurrentContext() != window->Window.Context) bind(window);
}

void fgPlatformDestroyContext(SFG_PlatformDisplay pDisplay, SFG_WindowContextType context) {
  (void)pDisplay;
  if (context) OSMesaDestroyContext(context);
}

void fgPlatformGlutSetWindowTitle(const char *title) {
  if (fgStructure.CurrentWindow) fgPageSetTitle(fgStructure.CurrentWindow->ID, title);
}

/* A page shows no icon titles. */
void fgPlatformGlutSetIconTitle(const char *title) {
  (void)title;
}

void fgPlatformShowWindow(SFG_Window *window) {
  fgPageShowWindow(window->ID, 1);
  window->State.Visible = GL_TRUE;
  fgBrowserQueueShown(window->ID, 1);
}

void fgPlatformHideWindow(SFG_Window *window) {
  fgPageShowWindow(window->ID, 0);
  window->State.Visible = GL_FALSE;
  fgBrowserQueueShown(window->ID, 0);
}

/* A page cannot iconify a canvas. */
void fgPlatformIconifyWindow(SFG_Window *window) {
  (void)window;
}

/* Sub-windows move within their parent and menus on the page; a
 * top-level window stays where the page's layout puts it. */
void fgPlatformPositionWindow(SFG_Window *window, int x, int y) {
  if (!window->Parent && !window->IsMenu) return;
  fgPageMoveWindow(window->ID, x, y);
  fgBrowserQueueConfigure(window->ID, x, y, window->Window.pContext.width,
                          window->Window.pContext.height);
}

void fgPlatformReshapeWindow(SFG_Window *window, int width, int height) {
  if (width < 1 || height < 1) return;
  fgPageResizeWindow(window->ID, width, height);
  fgBrowserQueueConfigure(window->ID, window->State.Xpos, window->State.Ypos, width, height);
}

void fgPlatformPushWindow(SFG_Window *window) {
  fgPageRaiseWindow(window->ID, 0);
}

void fgPlatformPopWindow(SFG_Window *window) {
  fgPageRaiseWindow(window->ID, 1);
}

/* Asks the page for the other state: the window's state changes when the
 * page says it has (fg_main_browser.c), which a refusal never does. */
void fgPlatformFullScreenToggle(SFG_Window *window) {
  fgPageFullScreen(window->ID, !window->State.pWState.fullScreen);
}

/* On the GPU: the window on Module.glutWebGL2's canvas (the first
 * top-level one) has its colour buffer drawn there by OSMesa, which is what
 * the page shows: nothing is read back or copied (GL_TRUE).  Every other
 * window has its colour buffer read back into its buffer, which present()
 * then puts on its canvas as on softpipe (GL_FALSE): those canvases are 2D,
 * and drawing them through the WebGL canvas would draw over the picture it
 * shows.  A window other than the bound one is bound for it, and the bound
 * one again after.  Where OSMesa's screen is softpipe's after all (the webgl
 * screen could not be made), the page hears of it, and the windows are
 * copied from then on (GL_FALSE). */
static GLboolean presentOnGPU(SFG_Window *window) {
  SFG_PlatformContext *buffers = &window->Window.pContext;
  if (fgPageGPULeaving()) return GL_TRUE;
  SFG_Window *was = bound;
  const int onCanvas = fgPageWebGLCanvas(window->ID, buffers->width, buffers->height);
  if (onCanvas < 0) {
    buffers->drawn = 0;
    return GL_TRUE; /* a new size is on its way: the next picture shows */
  }
  if (bound != window || OSMesaGetCurrentContext() != window->Window.Context) bind(window);
  const GLboolean done = onCanvas ? OSMesaPresentWebGL() : OSMesaReadBackWebGL();
  if (!done) {
    onGPU = 0;
    fgPageGPUMissing();
  } else if (onCanvas) {
    buffers->drawn = 0;
    fgPagePresentWebGL(window->ID);
  }
  if (was && was != window) bind(was);
  return done && onCanvas;
}

/* Puts a window's pixels on its canvas, opaque as a window on a screen:
 * a double-buffered window's buffer itself (its contents after a swap are
 * undefined), a single-buffered window's through a copy, since the program
 * may go on drawing into it and reading its alpha. */
static void present(SFG_Window *window) {
  SFG_PlatformContext *buffers = &window->Window.pContext;
  if (drawnOnGPU() && presentOnGPU(window)) return;
  const size_t pixels = (size_t)buffers->width * buffers->height;
  unsigned char *shown = window->Window.DoubleBuffered ? buffers->pixels : buffers->shown;
  if (!shown) return;
  if (bound == window && !drawnOnGPU()) glFinish();
  const unsigned int *from = (const unsigned int *)buffers->pixels;
  unsigned int *to = (unsigned int *)shown;
  for (size_t i = 0; i < pixels; i++) to[i] = from[i] | 0xff000000u; /* little-endian RGBA */
  buffers->drawn = 0;
  fgPagePresent(window->ID, shown, buffers->width, buffers->height);
}

void fgPlatformGlutSwapBuffers(SFG_PlatformDisplay *pDisplayPtr, SFG_Window *currentWindow) {
  (void)pDisplayPtr;
  present(currentWindow);
}

/* After a turn: the single-buffered windows that were drawn in, each
 * before its sub-windows. */
static void fghPresentDrawn(SFG_Window *window, SFG_Enumerator *enumerator) {
  if (!window->Window.DoubleBuffered && window->State.Visible &&
      (window->Window.pContext.drawn || window == fgStructure.CurrentWindow))
    present(window);
  fgEnumSubWindows(window, fghPresentDrawn, enumerator);
}

void fghBrowserPresentDrawn(void) {
  SFG_Enumerator enumerator = {GL_FALSE, NULL};
  fgEnumWindows(fghPresentDrawn, &enumerator);
}
