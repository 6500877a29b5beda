/* freeglut's platform types for a web page, included by freeglut's own
 * internal header (once patched: see patches/) in place of X11's or
 * Windows's, and every declaration one of the layer's C files gives
 * another.  A window is a <canvas> on the page, drawn by an OSMesa context
 * into a buffer in memory; the page's side of it lives in
 * freeglut_browser.js.
 */
#ifndef FREEGLUT_INTERNAL_BROWSER_H
#define FREEGLUT_INTERNAL_BROWSER_H

#include <GL/osmesa.h>

#include "fg_page_browser.h"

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

/* -- Between the layer's own files ----------------------------------------
 * freeglut's internal header includes this one before it declares its own
 * types: a window here is its struct, SFG_Window further on. */
struct tagSFG_Window;

/* An event from the page, waiting for the next turn of the loop. */
enum {
  /* FG_PAGE_KEY_DOWN ... FG_PAGE_LEAVE: input; then */
  FGH_BROWSER_CONFIGURE = FG_PAGE_LEAVE + 1, /* a new size, or place in the parent */
  FGH_BROWSER_SHOWN,                         /* the window can be seen, or not */
  FGH_BROWSER_FULL_SCREEN                    /* its canvas has the screen, or not */
};
typedef struct tagSFG_PageEvent SFG_PageEvent;
struct tagSFG_PageEvent {
  int type;   /* FG_PAGE_* input, or FGH_BROWSER_* */
  int window; /* the window's identifier */
  union {
    struct {
      int x, y;         /* the pointer in the window */
      int pageX, pageY; /* the pointer on the page */
      int code;         /* the key, the button, or the buttons held */
      int modifiers;    /* GLUT_ACTIVE_* */
      int repeat;       /* a key held down, repeating */
    } input;
    struct {
      int x, y;          /* the window's place (a sub-window's in its parent) */
      int width, height; /* its canvas's size */
    } configure;
    int shown;      /* 1: the window can be seen; 0: it cannot */
    int fullScreen; /* 1: its canvas has the screen; 0: it has not (left, or refused) */
  } as;
};

/* The queue (fg_queue_browser.c): the oldest event, taken off it; whether
 * one waits; and, for GLUT_SKIP_STALE_MOTION_EVENTS, every motion left
 * taken off it, the last of them in *event. */
GLboolean fghBrowserNextEvent(SFG_PageEvent *event);
GLboolean fghBrowserEventsWaiting(void);
void fghBrowserTakeLastMotion(SFG_PageEvent *event);

/* A program that runs the loop itself (fg_own_loop_browser.c, in the
 * glut-loop library): the browser's turn, at the start of glutMainLoopEvent. */
#ifdef FG_BROWSER_OWN_LOOP
void fghBrowserBeforeEvents(void);
#endif

/* Windows (fg_window_browser.c): a window's buffers made a new size; after
 * a turn, the single-buffered windows drawn in put on the page. */
void fghBrowserResizeBuffers(struct tagSFG_Window *window, int width, int height);
void fghBrowserPresentDrawn(void);

/* freeglut's own, which its platform layers declare where they use them:
 * fg_main.c's notifications of a window's new size and place, and the
 * platform functions fg_window_browser.c gives for the loop's window work. */
void fghOnReshapeNotify(struct tagSFG_Window *window, int width, int height, GLboolean forceNotify);
void fghOnPositionNotify(struct tagSFG_Window *window, int x, int y, GLboolean forceNotify);
void fgPlatformFullScreenToggle(struct tagSFG_Window *window);
void fgPlatformPositionWindow(struct tagSFG_Window *window, int x, int y);
void fgPlatformReshapeWindow(struct tagSFG_Window *window, int width, int height);
void fgPlatformPushWindow(struct tagSFG_Window *window);
void fgPlatformPopWindow(struct tagSFG_Window *window);
void fgPlatformHideWindow(struct tagSFG_Window *window);
void fgPlatformShowWindow(struct tagSFG_Window *window);
void fgPlatformIconifyWindow(struct tagSFG_Window *window);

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
