/* freeglut's loop in a web page: the browser runs it, one turn at each
 * animation frame, and the canvases' events wait in a queue for the next
 * turn, where they reach the callbacks as X11's events do.
 */
#include <GL/freeglut.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <limits.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

extern void fghOnReshapeNotify(SFG_Window *window, int width, int height, GLboolean forceNotify);
extern void fghOnPositionNotify(SFG_Window *window, int x, int y, GLboolean forceNotify);
extern void fgPlatformFullScreenToggle(SFG_Window *window);
extern void fgPlatformPositionWindow(SFG_Window *window, int x, int y);
extern void fgPlatformReshapeWindow(SFG_Window *window, int width, int height);
extern void fgPlatformPushWindow(SFG_Window *window);
extern void fgPlatformPopWindow(SFG_Window *window);
extern void fgPlatformHideWindow(SFG_Window *window);
extern void fgPlatformShowWindow(SFG_Window *window);
extern void fgPlatformIconifyWindow(SFG_Window *window);
extern void fgBrowserResizeBuffers(SFG_Window *window, int width, int height);
extern void fgBrowserPresentDrawn(void);

/* An event from the page, as the page saw it. */
typedef struct {
  int type;         /* FG_PAGE_* */
  int window;       /* the window's identifier */
  int x, y;         /* the pointer in the window, or the window's place */
  int pageX, pageY; /* the pointer on the page */
  int code;         /* the key, button or buttons held; a new width */
  int modifiers;    /* GLUT_ACTIVE_*; a new height */
  int repeat;       /* a key held down, repeating */
} PageEvent;

/* Room for a burst of events between two animation frames; beyond it the
 * newest are dropped, as a full X queue would. */
enum { EVENT_QUEUE_SIZE = 1024 };

static struct {
  PageEvent events[EVENT_QUEUE_SIZE];
  int first, count;        /* the queue, a ring */
  GLboolean (*turn)(void); /* one turn of freeglut's loop */
  void (*end)(void);       /* what freeglut does after its loop */
  GLboolean slept;         /* the turn found nothing to do: it may wait */
  fg_time_t sleep;         /* for this long, at most (a timer) */
} loop;

fg_time_t fgPlatformSystemTime(void) {
  return (fg_time_t)fgPageNow();
}

/* The browser's loop never blocks: what freeglut would wait for, the next
 * turn is scheduled for instead. */
void fgPlatformSleepForEvents(fg_time_t msec) {
  loop.slept = GL_TRUE;
  loop.sleep = msec;
}

int fgPlatformGetModifiers(int state) {
  return state & (GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT);
}

EMSCRIPTEN_KEEPALIVE void fgBrowserQueueEvent(int type, int window, int x, int y, int pageX,
                                              int pageY, int code, int modifiers, int repeat) {
  if (loop.count == EVENT_QUEUE_SIZE) return;
  PageEvent *event = &loop.events[(loop.first + loop.count++) % EVENT_QUEUE_SIZE];
  event->type = type;
  event->window = window;
  event->x = x;
  event->y = y;
  event->pageX = pageX;
  event->pageY = pageY;
  event->code = code;
  event->modifiers = modifiers;
  event->repeat = repeat;
}

EMSCRIPTEN_KEEPALIVE int fgBrowserWindowTakes(int handle, int what) {
  SFG_Window *window = fgWindowByHandle(handle);
  if (!window) return 0;
  switch (what) {
    case 0:
      return FETCH_WCB(*window, Keyboard) || FETCH_WCB(*window, KeyboardUp);
    case 1:
      return FETCH_WCB(*window, Special) || FETCH_WCB(*window, SpecialUp);
    default:
      return FETCH_WCB(*window, Mouse) || FETCH_WCB(*window, MouseWheel) || window->Menu[0] ||
             window->Menu[1] || window->Menu[2] || window->IsMenu;
  }
}

static void deliverButton(SFG_Window *window, const PageEvent *event) {
  const GLboolean pressed = event->type == FG_PAGE_BUTTON_DOWN;
  const int button = event->code;
  /* A button attached to a menu opens it, and a click in an open menu
   * chooses; neither reaches the program's mouse callback. */
  if (fgCheckActiveMenu(window, button, pressed, event->x, event->y)) return;
  if (!FETCH_WCB(*window, Mouse) && !FETCH_WCB(*window, MouseWheel)) return;
  fgState.Modifiers = fgPlatformGetModifiers(event->modifiers);
  /* The wheel is buttons 3 and 4, as X11 reports it: to the wheel callback
   * when there is one (one step per press), else to the mouse callback, as
   * GLUT has always had it. */
  if (button < 3 || button > 4 || !FETCH_WCB(*window, MouseWheel)) {
    INVOKE_WCB(*window, Mouse, (button, pressed ? GLUT_DOWN : GLUT_UP, event->x, event->y));
  } else if (pressed) {
    INVOKE_WCB(*window, MouseWheel, (0, button == 3 ? 1 : -1, event->x, event->y));
  }
  fgState.Modifiers = INVALID_MODIFIERS;
}

static void deliverMotion(SFG_Window *window, const PageEvent *event) {
  if (window->ActiveMenu) {
    /* The button that opened the menu is still held: the window pressed
     * keeps the pointer, and the menu follows it in page coordinates. */
    if (window == window->ActiveMenu->ParentWindow) {
      window->ActiveMenu->Window->State.MouseX = event->pageX - window->ActiveMenu->X;
      window->ActiveMenu->Window->State.MouseY = event->pageY - window->ActiveMenu->Y;
    }
    fgUpdateMenuHighlight(window->ActiveMenu);
    return;
  }
  fgState.Modifiers = fgPlatformGetModifiers(event->modifiers);
  if (event->code)
    INVOKE_WCB(*window, Motion, (event->x, event->y));
  else
    INVOKE_WCB(*window, Passive, (event->x, event->y));
  fgState.Modifiers = INVALID_MODIFIERS;
}

/* A key held down repeats with its own presses only: freeglut's repeat
 * settings may drop them.  Otherwise a repeat is a release and a press, as
 * X11 reports it. */
static void deliverKey(SFG_Window *window, const PageEvent *event) {
  const GLboolean special =
      event->type == FG_PAGE_SPECIAL_DOWN || event->type == FG_PAGE_SPECIAL_UP;
  const GLboolean down = event->type == FG_PAGE_KEY_DOWN || event->type == FG_PAGE_SPECIAL_DOWN;
  if (event->repeat) {
    if (fgState.KeyRepeat == GLUT_KEY_REPEAT_OFF || window->State.IgnoreKeyRepeat) return;
    PageEvent release = *event;
    release.type = special ? FG_PAGE_SPECIAL_UP : FG_PAGE_KEY_UP;
    release.repeat = 0;
    deliverKey(window, &release);
  }
  fgState.Modifiers = fgPlatformGetModifiers(event->modifiers);
  if (special) {
    FGCBSpecialUC callback =
        (FGCBSpecialUC)(down ? FETCH_WCB(*window, Special) : FETCH_WCB(*window, SpecialUp));
    FGCBUserData data =
        down ? FETCH_USER_DATA_WCB(*window, Special) : FETCH_USER_DATA_WCB(*window, SpecialUp);
    if (callback) {
      fgSetWindow(window);
      callback(event->code, event->x, event->y, data);
    }
  } else {
    FGCBKeyboardUC callback =
        (FGCBKeyboardUC)(down ? FETCH_WCB(*window, Keyboard) : FETCH_WCB(*window, KeyboardUp));
    FGCBUserData data =
        down ? FETCH_USER_DATA_WCB(*window, Keyboard) : FETCH_USER_DATA_WCB(*window, KeyboardUp);
    if (callback) {
      fgSetWindow(window);
      callback((unsigned char)event->code, event->x, event->y, data);
    }
  }
  fgState.Modifiers = INVALID_MODIFIERS;
}

static void deliver(const PageEvent *event) {
  SFG_Window *window = fgWindowByHandle(event->window);
  if (!window) return;
  switch (event->type) {
    case FG_PAGE_CONFIGURE:
      /* A new size of the canvas: the window's buffers follow it, then the
       * program hears of it. */
      if (event->code != window->Window.pContext.width ||
          event->modifiers != window->Window.pContext.height)
        fgBrowserResizeBuffers(window, event->code, event->modifiers);
      fghOnPositionNotify(window, event->x, event->y, GL_FALSE);
      fghOnReshapeNotify(window, event->code, event->modifiers, GL_FALSE);
      return;
    case FG_PAGE_SHOWN:
      window->State.Visible = event->code ? GL_TRUE : GL_FALSE;
      INVOKE_WCB(*window, WindowStatus, (event->code ? GLUT_FULLY_RETAINED : GLUT_HIDDEN));
      if (event->code) window->State.WorkMask |= GLUT_DISPLAY_WORK;
      return;
    default:
      break;
  }
  /* Pointer and keys: the pointer's place in the window comes with each. */
  window->State.MouseX = event->x;
  window->State.MouseY = event->y;
  fgDisplay.pDisplay.pointerX = event->pageX;
  fgDisplay.pDisplay.pointerY = event->pageY;
  switch (event->type) {
    case FG_PAGE_ENTER:
    case FG_PAGE_LEAVE:
      if (event->type == FG_PAGE_LEAVE && window->IsMenu && window->ActiveMenu &&
          window->ActiveMenu->IsActive)
        fgUpdateMenuHighlight(window->ActiveMenu);
      INVOKE_WCB(*window, Entry, (event->type == FG_PAGE_ENTER ? GLUT_ENTERED : GLUT_LEFT));
      break;
    case FG_PAGE_MOTION:
      deliverMotion(window, event);
      break;
    case FG_PAGE_BUTTON_DOWN:
    case FG_PAGE_BUTTON_UP:
      deliverButton(window, event);
      break;
    default:
      deliverKey(window, event);
      break;
  }
}

/* Every event that has come since the last turn, in order.  A callback may
 * destroy windows or end the program on the way. */
void fgPlatformProcessSingleEvent(void) {
  FREEGLUT_EXIT_IF_NOT_INITIALISED("glutMainLoopEvent");
  while (loop.count) {
    const PageEvent event = loop.events[loop.first];
    loop.first = (loop.first + 1) % EVENT_QUEUE_SIZE;
    loop.count--;
    deliver(&event);
  }
}

void fgPlatformMainLoopPreliminaryWork(void) {}

/* The first size and the visibility reach a window as events, queued when
 * it opens. */
void fgPlatformInitWork(SFG_Window *window) {
  (void)window;
}

void fgPlatformPosResZordWork(SFG_Window *window, unsigned int workMask) {
  if (workMask & GLUT_FULL_SCREEN_WORK) fgPlatformFullScreenToggle(window);
  if (workMask & GLUT_POSITION_WORK)
    fgPlatformPositionWindow(window, window->State.DesiredXpos, window->State.DesiredYpos);
  if (workMask & GLUT_SIZE_WORK)
    fgPlatformReshapeWindow(window, window->State.DesiredWidth, window->State.DesiredHeight);
  if (workMask & GLUT_ZORDER_WORK) {
    if (window->State.DesiredZOrder < 0)
      fgPlatformPushWindow(window);
    else
      fgPlatformPopWindow(window);
  }
}

void fgPlatformVisibilityWork(SFG_Window *window) {
  switch (window->State.DesiredVisibility) {
    case DesireHiddenState:
      fgPlatformHideWindow(window);
      break;
    case DesireIconicState:
      fgPlatformIconifyWindow(window);
      break;
    case DesireNormalState:
      fgPlatformShowWindow(window);
      break;
  }
}

/* glutMainLoop: the loop's turns are the page's from here on, and main
 * unwinds without ending the program.  What follows glutMainLoop in main
 * never runs: a page has no way back into it. */
void fgPlatformRunMainLoop(GLboolean (*turn)(void), void (*end)(void)) {
  loop.turn = turn;
  loop.end = end;
  fgPageStartLoop();
  emscripten_unwind_to_js_event_loop();
}

/* One turn, then the next one asked for: at once while there is an idle
 * callback, work left or an event waiting; after the next timer's delay;
 * else when an event comes.  Single-buffered windows show what was drawn
 * in them during the turn. */
EMSCRIPTEN_KEEPALIVE void fgBrowserTurn(void) {
  fgDisplay.ScreenWidth = fgPageWidth();
  fgDisplay.ScreenHeight = fgPageHeight();
  loop.slept = GL_FALSE;
  const GLboolean running = loop.turn();
  fgBrowserPresentDrawn();
  if (!running) {
    /* The loop has ended (glutLeaveMainLoop, or no window left): as at the
     * end of freeglut's loop, then the end of the program, since main
     * cannot resume. */
    loop.end();
    exit(0);
  }
  if (loop.count || !loop.slept)
    fgPageScheduleTurn(0);
  else if (loop.sleep < INT_MAX)
    fgPageScheduleTurn((double)loop.sleep);
  else
    fgPageScheduleTurn(-1);
}
