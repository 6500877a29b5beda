/* The page's side of the browser platform, in freeglut_browser.js (an
 * emscripten JavaScript library), the entry points it calls back, and the
 * numbers the two exchange.  A window is named by its freeglut identifier
 * throughout.
 *
 * The layer's names tell the two directions apart: fgPage... is the page's,
 * called from C; fgBrowser... is C's, called from the page (and exported to
 * it); fghBrowser... (fg_internal_browser.h) is C's own, which the page
 * never sees.
 */
#ifndef FREEGLUT_PAGE_BROWSER_H
#define FREEGLUT_PAGE_BROWSER_H

/* -- The protocol -------------------------------------------------------- */

/* The input the page queues (fgBrowserQueueInput's type), with what its
 * code is. */
enum {
  FG_PAGE_KEY_DOWN,     /* a character */
  FG_PAGE_KEY_UP,       /* the character of the key's press */
  FG_PAGE_SPECIAL_DOWN, /* GLUT_KEY_* */
  FG_PAGE_SPECIAL_UP,   /* GLUT_KEY_* */
  FG_PAGE_BUTTON_DOWN,  /* a GLUT button, or one of the wheel's below */
  FG_PAGE_BUTTON_UP,    /* a GLUT button, or one of the wheel's below */
  FG_PAGE_MOTION,       /* the buttons held: 1 << GLUT_LEFT_BUTTON ... */
  FG_PAGE_ENTER,        /* none: the pointer came into the window */
  FG_PAGE_LEAVE         /* none: the pointer left it */
};

/* Buttons beyond GLUT's three, numbered as X11 numbers them from 0: the
 * wheel's steps, then a mouse's back and forward buttons. */
enum {
  FG_PAGE_WHEEL_UP = 3,
  FG_PAGE_WHEEL_DOWN = 4,
  FG_PAGE_WHEEL_LEFT = 5,
  FG_PAGE_WHEEL_RIGHT = 6,
  FG_PAGE_BUTTON_BACK = 7,
  FG_PAGE_BUTTON_FORWARD = 8
};

/* What the page asks a window takes (fgBrowserWindowTakes), so that the
 * browser's own action is held back. */
enum {
  FG_PAGE_TAKES_KEYS,         /* characters: a keyboard callback */
  FG_PAGE_TAKES_SPECIAL_KEYS, /* GLUT_KEY_*: a special callback */
  FG_PAGE_TAKES_MOUSE         /* buttons and the wheel: a mouse callback or a menu */
};

/* Every number of the protocol, by the name both sides give it: the page's
 * constants (FGP, at the head of freeglut_browser.js) are this table, name
 * for name and value for value, and a unit test fails when they are not.
 * GLUT's own values are its headers', which the page receives (cursors),
 * sends (special keys, buttons, modifiers) or both. */
#define FG_PAGE_PROTOCOL(X)          \
  /* input */                        \
  X(FG_PAGE_KEY_DOWN)                \
  X(FG_PAGE_KEY_UP)                  \
  X(FG_PAGE_SPECIAL_DOWN)            \
  X(FG_PAGE_SPECIAL_UP)              \
  X(FG_PAGE_BUTTON_DOWN)             \
  X(FG_PAGE_BUTTON_UP)               \
  X(FG_PAGE_MOTION)                  \
  X(FG_PAGE_ENTER)                   \
  X(FG_PAGE_LEAVE)                   \
  /* what a window takes */          \
  X(FG_PAGE_TAKES_KEYS)              \
  X(FG_PAGE_TAKES_SPECIAL_KEYS)      \
  X(FG_PAGE_TAKES_MOUSE)             \
  /* buttons */                      \
  X(GLUT_LEFT_BUTTON)                \
  X(GLUT_MIDDLE_BUTTON)              \
  X(GLUT_RIGHT_BUTTON)               \
  X(FG_PAGE_WHEEL_UP)                \
  X(FG_PAGE_WHEEL_DOWN)              \
  X(FG_PAGE_WHEEL_LEFT)              \
  X(FG_PAGE_WHEEL_RIGHT)             \
  X(FG_PAGE_BUTTON_BACK)             \
  X(FG_PAGE_BUTTON_FORWARD)          \
  /* modifiers */                    \
  X(GLUT_ACTIVE_SHIFT)               \
  X(GLUT_ACTIVE_CTRL)                \
  X(GLUT_ACTIVE_ALT)                 \
  /* special keys */                 \
  X(GLUT_KEY_F1)                     \
  X(GLUT_KEY_F2)                     \
  X(GLUT_KEY_F3)                     \
  X(GLUT_KEY_F4)                     \
  X(GLUT_KEY_F5)                     \
  X(GLUT_KEY_F6)                     \
  X(GLUT_KEY_F7)                     \
  X(GLUT_KEY_F8)                     \
  X(GLUT_KEY_F9)                     \
  X(GLUT_KEY_F10)                    \
  X(GLUT_KEY_F11)                    \
  X(GLUT_KEY_F12)                    \
  X(GLUT_KEY_LEFT)                   \
  X(GLUT_KEY_UP)                     \
  X(GLUT_KEY_RIGHT)                  \
  X(GLUT_KEY_DOWN)                   \
  X(GLUT_KEY_PAGE_UP)                \
  X(GLUT_KEY_PAGE_DOWN)              \
  X(GLUT_KEY_HOME)                   \
  X(GLUT_KEY_END)                    \
  X(GLUT_KEY_INSERT)                 \
  X(GLUT_KEY_NUM_LOCK)               \
  X(GLUT_KEY_BEGIN)                  \
  X(GLUT_KEY_DELETE)                 \
  X(GLUT_KEY_SHIFT_L)                \
  X(GLUT_KEY_SHIFT_R)                \
  X(GLUT_KEY_CTRL_L)                 \
  X(GLUT_KEY_CTRL_R)                 \
  X(GLUT_KEY_ALT_L)                  \
  X(GLUT_KEY_ALT_R)                  \
  X(GLUT_KEY_SUPER_L)                \
  X(GLUT_KEY_SUPER_R)                \
  /* cursors */                      \
  X(GLUT_CURSOR_RIGHT_ARROW)         \
  X(GLUT_CURSOR_LEFT_ARROW)          \
  X(GLUT_CURSOR_INFO)                \
  X(GLUT_CURSOR_DESTROY)             \
  X(GLUT_CURSOR_HELP)                \
  X(GLUT_CURSOR_CYCLE)               \
  X(GLUT_CURSOR_SPRAY)               \
  X(GLUT_CURSOR_WAIT)                \
  X(GLUT_CURSOR_TEXT)                \
  X(GLUT_CURSOR_CROSSHAIR)           \
  X(GLUT_CURSOR_UP_DOWN)             \
  X(GLUT_CURSOR_LEFT_RIGHT)          \
  X(GLUT_CURSOR_TOP_SIDE)            \
  X(GLUT_CURSOR_BOTTOM_SIDE)         \
  X(GLUT_CURSOR_LEFT_SIDE)           \
  X(GLUT_CURSOR_RIGHT_SIDE)          \
  X(GLUT_CURSOR_TOP_LEFT_CORNER)     \
  X(GLUT_CURSOR_TOP_RIGHT_CORNER)    \
  X(GLUT_CURSOR_BOTTOM_RIGHT_CORNER) \
  X(GLUT_CURSOR_BOTTOM_LEFT_CORNER)  \
  X(GLUT_CURSOR_INHERIT)             \
  X(GLUT_CURSOR_NONE)                \
  X(GLUT_CURSOR_FULL_CROSSHAIR)

/* -- The page, called from C --------------------------------------------- */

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
void fgPageSetCursor(int window, int cursor); /* GLUT_CURSOR_* */
/* Puts RGBA pixels, the top row first and opaque, on the window's canvas. */
void fgPagePresent(int window, const unsigned char *pixels, int width, int height);
/* The GPU path: whether the page chose it before main (Module.glutWebGL2
 * and GALLIUM_DRIVER=webgl given).  Whether the window's canvas is
 * Module.glutWebGL2's, where OSMesaPresentWebGL shows its picture: 1 at
 * width x height, -1 at another size (a new size is on its way: nothing is
 * shown), 0 for a canvas of its own, which is given the picture read back
 * (fgPagePresent).  And the picture OSMesaPresentWebGL has just shown on
 * the window's canvas. */
int fgPageOnGPU(void);
int fgPageWebGLCanvas(int window, int width, int height);
void fgPagePresentWebGL(int window);
/* The page chose the GPU, but OSMesa draws on softpipe (its webgl screen
 * could not be made): the page says so. */
void fgPageGPUMissing(void);
/* The GPU has met what WebGL 2 cannot draw and the page reloads on
 * softpipe: no more of its pictures are shown. */
int fgPageGPULeaving(void);
/* The window's top left corner on the page, in CSS pixels. */
int fgPageWindowX(int window);
int fgPageWindowY(int window);
/* The page's size, in CSS pixels: the "screen" menus are kept inside. */
int fgPageWidth(void);
int fgPageHeight(void);
/* The page's clock, in milliseconds. */
double fgPageNow(void);
/* Starts the animation frames that run freeglut's loop, and gives the page
 * its API (Module.glut). */
void fgPageStartLoop(void);
/* After a turn of the loop: ask for the next one at the next animation
 * frame (delay 0), after delay milliseconds (a timer's), or not before an
 * event arrives (delay < 0). */
void fgPageScheduleTurn(double delay);
/* A program that runs the loop itself (the glut-loop library, under
 * Asyncify) gives the browser its turn here: it goes on at the next
 * animation frame (delay 0), or once an event has come or delay
 * milliseconds have passed (delay > 0), or once an event has come
 * (delay < 0). */
void fgPageWait(double delay);
/* Says on the page's status line why the program cannot go on. */
void fgPageFail(const char *message);

/* -- C, called from the page --------------------------------------------- */

/* Events for the next turn of the loop (fg_queue_browser.c).  Input comes
 * with the pointer's place in the window and on the page, the code its
 * type says, the GLUT_ACTIVE_* held, and whether it is a held key's
 * repeat. */
void fgBrowserQueueInput(int type, int window, int x, int y, int pageX, int pageY, int code,
                         int modifiers, int repeat);
/* The window has a new size, or a new place in its parent: as a window
 * system's configure event.  The layer queues these itself too. */
void fgBrowserQueueConfigure(int window, int x, int y, int width, int height);
/* The window can be seen (1) or not (0). */
void fgBrowserQueueShown(int window, int shown);
/* The window's canvas has the screen (1) or not (0): the browser gave it,
 * took it back or refused it. */
void fgBrowserQueueFullScreen(int window, int fullScreen);
/* Whether the window takes FG_PAGE_TAKES_*. */
int fgBrowserWindowTakes(int window, int what);
/* One turn of freeglut's loop, at an animation frame. */
void fgBrowserTurn(void);
/* Whether the program's Mesa has the WebGL 2 driver (OSMesaPresentWebGL):
 * asked before main, when the page chooses the path. */
int fgBrowserWebGLDriver(void);

#endif
