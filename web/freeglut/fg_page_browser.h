/* The page's side of the browser platform, in freeglut_browser.js (an
 * emscripten JavaScript library), and the entry points it calls back.  A
 * window is named by its freeglut identifier throughout.
 */
#ifndef FREEGLUT_PAGE_BROWSER_H
#define FREEGLUT_PAGE_BROWSER_H

/* Windows: a canvas for each, top-level windows on the page in order (the
 * first takes the page's <canvas id="canvas">), sub-windows over their
 * parent, menus over everything at page coordinates. */
void fgPageOpenWindow(int window, int parent, int isMenu, int x, int y, int width, int height,
                      const char *title);
void fgPageCloseWindow(int window);
void fgPageSetTitle(int window, const char *title);
void fgPageShowWindow(int window, int shown);
void fgPageMoveWindow(int window, int x, int y);
void fgPageResizeWindow(int window, int width, int height);
void fgPageRaiseWindow(int window, int onTop);
void fgPageFullScreen(int window, int on);
void fgPageSetCursor(int window, int cursor);
/* Puts RGBA pixels, the top row first and opaque, on the window's canvas. */
void fgPagePresent(int window, const unsigned char *pixels, int width, int height);
/* The window's top left corner on the page, in CSS pixels. */
int fgPageWindowX(int window);
int fgPageWindowY(int window);
/* The page's size, in CSS pixels: the "screen" menus are kept inside. */
int fgPageWidth(void);
int fgPageHeight(void);
/* The page's clock, in milliseconds. */
double fgPageNow(void);
/* Starts the animation frames that run freeglut's loop. */
void fgPageStartLoop(void);
/* After a turn of the loop: ask for the next one at the next animation
 * frame (delay 0), after delay milliseconds (a timer's), or not before an
 * event arrives (delay < 0). */
void fgPageScheduleTurn(double delay);
/* Says on the page's status line why the program cannot go on. */
void fgPageFail(const char *message);

/* What the page calls, from the canvases' events. */
enum {
  FG_PAGE_KEY_DOWN,     /* code: a character */
  FG_PAGE_KEY_UP,       /* code: the character of the key's press */
  FG_PAGE_SPECIAL_DOWN, /* code: GLUT_KEY_* */
  FG_PAGE_SPECIAL_UP,   /* code: GLUT_KEY_* */
  FG_PAGE_BUTTON_DOWN,  /* code: a GLUT button, 3 and 4 the wheel */
  FG_PAGE_BUTTON_UP,    /* code: a GLUT button */
  FG_PAGE_MOTION,       /* code: the buttons held, one bit each */
  FG_PAGE_ENTER,        /* the pointer came into the window */
  FG_PAGE_LEAVE,        /* the pointer left it */
  FG_PAGE_CONFIGURE,    /* the canvas has a new size: code width, modifiers height */
  FG_PAGE_SHOWN         /* code: 1 the window can be seen, 0 it cannot */
};
void fgBrowserQueueEvent(int type, int window, int x, int y, int pageX, int pageY, int code,
                         int modifiers, int repeat);
/* Whether the window takes keys (special 0: characters, 1: special keys)
 * or the mouse (special 2), so that the browser's own action is held back. */
int fgBrowserWindowTakes(int window, int what);
/* One turn of freeglut's loop, at an animation frame. */
void fgBrowserTurn(void);

#endif
