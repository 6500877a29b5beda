/* freeglut's platform types for a web page, included by freeglut's own
 * internal header (once patched: see patches/) in place of X11's or
 * Windows's.  A window is a <canvas> on the page, drawn by an OSMesa
 * context into a buffer in memory; the page's side of it lives in
 * freeglut_browser.js.
 */
#ifndef FREEGLUT_INTERNAL_BROWSER_H
#define FREEGLUT_INTERNAL_BROWSER_H

#include <GL/osmesa.h>

/* The page itself: there is one, and nothing to keep of it. */
typedef struct tagSFG_PlatformDisplay SFG_PlatformDisplay;
struct tagSFG_PlatformDisplay {
  int pointerX, pointerY; /* where the pointer was last seen on the page */
};

/* A window's handle is its freeglut identifier, which names its canvas on
 * the page side. */
typedef int SFG_WindowHandleType;
typedef OSMesaContext SFG_WindowContextType;
typedef int SFG_WindowColormapType; /* no colour index windows */

/* What a window draws into: OSMesa's colour buffer, RGBA with the top row
 * first (the order of the canvas's ImageData), and the buffer a
 * single-buffered window shows from. */
typedef struct tagSFG_PlatformContext SFG_PlatformContext;
struct tagSFG_PlatformContext {
  unsigned char *pixels; /* what OSMesa draws into: width x height x 4 */
  unsigned char *shown;  /* single-buffered windows: the copy put on the page */
  int width, height;     /* the buffers' size */
  int drawn;             /* current since it was last shown: it may hold new pixels */
  GLboolean ownsContext; /* its context is its own, not shared with another window */
};

typedef struct tagSFG_PlatformWindowState SFG_PlatformWindowState;
struct tagSFG_PlatformWindowState {
  GLboolean fullScreen; /* the canvas has the page's whole screen */
};

/* Joysticks: a page reads none (the shared code needs the types). */
struct JS_DATA_TYPE {
  int buttons;
  int x;
  int y;
};
#define JS_RETURN (sizeof(struct JS_DATA_TYPE))
#define _JS_MAX_AXES 16
typedef struct tagSFG_PlatformJoystick SFG_PlatformJoystick;
struct tagSFG_PlatformJoystick {
  struct JS_DATA_TYPE js;
  char fname[128];
  int fd;
};

/* Menus look as freeglut's look on X11: Helvetica 18, black on grey, the
 * entry under the pointer black on white. */
#define FREEGLUT_MENU_FONT GLUT_BITMAP_HELVETICA_18
#define FREEGLUT_MENU_PEN_FORE_COLORS \
  { 0.0f, 0.0f, 0.0f, 1.0f }
#define FREEGLUT_MENU_PEN_BACK_COLORS \
  { 0.70f, 0.70f, 0.70f, 1.0f }
#define FREEGLUT_MENU_PEN_HFORE_COLORS \
  { 0.0f, 0.0f, 0.0f, 1.0f }
#define FREEGLUT_MENU_PEN_HBACK_COLORS \
  { 1.0f, 1.0f, 1.0f, 1.0f }

#endif
