/* freeglut's loop in a web page: the browser runs it, one turn at each
 * animation frame, and the canvases' events, which wait for the next turn
 * in the queue (fg_queue_browser.c), reach the callbacks there as X11's
 * events do.
 */
#include <GL/freeglut.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <limits.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

/* The loop's turns, as the page runs them. */
static struct {
  GLboolean (*turn)(void); /* one turn of freeglut's loop */
  void (*end)(void);       /* what freeglut does after its loop */
  GLboolean slept;         /* the turn found nothing to do: it may wait */
  fg_time_t sleep;         /* for this long, at most (a timer) */
} loop;

fg_time_t fgPlatformSystemTime(void) {
  return (fg_time_t)fgPageNow();
}

#ifndef FG_BROWSER_OWN_LOOP
/* The browser's loop never blocks: what freeglut would wait for, the next
 * turn is scheduled for instead. */
void fgPlatformSleepForEvents(fg_time_t msec) {
  loop.slept = GL_TRUE;
  loop.sleep = msec;
}

/* The browser has run the turn: the events are there already. */
static void fghBrowserBeforeEvents(void) {}
#endif

int fgPlatformGetModifiers(int state) {
  return state & (GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT);
}

EMSCRIPTEN_KEEPALIVE int fgBrowserWindowTakes(int handle, int what) {
  SFG_Window *window = fgWindowByHandle(handle);
  if (!window) return 0;
  switch (what) {
    case FG_PAGE_TAKES_KEYS:
      return FETCH_WCB(*window, Keyboard) || FETCH_WCB(*window, KeyboardUp);
    case FG_PAGE_TAKES_SPECIAL_KEYS:
      return FETCH_WCB(*window, Special) || FETCH_WCB(*window, SpecialUp);
    default:
      return FETCH_WCB(*window, Mouse) || FETCH_WCB(*window, MouseWheel) || window->Menu[0] ||
             window->Menu[1] || window->Menu[2] || window->IsMenu;
  }
}

/* Input reaches a window's callbacks as freeglut's X11 layer delivers X's
 * events, each with the pointer's place in the window and the modifiers
 * held; the three below are the layer's only copies of that logic. */

static void fghDeliverButton(SFG_Window *window, const SFG_PageEvent *event) {
  const GLboolean pressed = event->type == FG_PAGE_BUTTON_DOWN;
  const int button = event->as.input.code, x = event->as.input.x, y = event->as.input.y;
  /* A button attached to a menu opens it, and a click in an open menu
   * chooses; neither reaches the program's mouse callback. */
  if (fgCheckActiveMenu(window, button, pressed, x, y)) return;
  if (!FETCH_WCB(*window, Mouse) && !FETCH_WCB(*window, MouseWheel)) return;
  fgState.Modifiers = fgPlatformGetModifiers(event->as.input.modifiers);
  /* The wheel's vertical steps: to the wheel callback when there is one
   * (one step per press), else to the mouse callback as the buttons they
   * are, as GLUT has always had it. */
  const GLboolean wheel = button == FG_PAGE_WHEEL_UP || button == FG_PAGE_WHEEL_DOWN;
  if (!wheel || !FETCH_WCB(*window, MouseWheel)) {
    INVOKE_WCB(*window, Mouse, (button, pressed ? GLUT_DOWN : GLUT_UP, x, y));
  } else if (pressed) {
    INVOKE_WCB(*window, MouseWheel, (0, button == FG_PAGE_WHEEL_UP ? 1 : -1, x, y));
  }
  fgState.Modifiers = INVALID_MODIFIERS;
}

static void fghDeliverMotion(SFG_Window *window, const SFG_PageEvent *event) {
  if (window->ActiveMenu) {
    /* The button that opened the menu is still held: the window pressed
     * keeps the pointer, and the menu follows it in page coordinates. */
    if (window == window->ActiveMenu->ParentWindow) {
      window->ActiveMenu->Window->State.MouseX = event->as.input.pageX - window->ActiveMenu->X;
      window->ActiveMenu->Window->State.MouseY = event->as.input.pageY - window->ActiveMenu->Y;
    }
    fgUpdateMenuHighlight(window->ActiveMenu);
    return;
  }
  fgState.Modifiers = fgPlatformGetModifiers(event->as.input.modifiers);
  if (event->as.input.code)
    INVOKE_WCB(*window, Motion, (event->as.input.x, event->as.input.y));
  else
    INVOKE_WCB(*window, Passive, (event->as.input.x, event->as.input.y));
  fgState.Modifiers = INVALID_MODIFIERS;
}

/* A key held down repeats with its own presses only: freeglut's repeat
 * settings may drop them.  Otherwise a repeat is a release and a press, as
 * X11 reports it. */
static void fghDeliverKey(SFG_Window *window, const SFG_PageEvent *event) {
  const GLboolean special =
      event->type == FG_PAGE_SPECIAL_DOWN || event->type == FG_PAGE_SPECIAL_UP;
  const GLboolean down = event->type == FG_PAGE_KEY_DOWN || event->type == FG_PAGE_SPECIAL_DOWN;
  const int x = event->as.input.x, y = event->as.input.y;
  if (event->as.input.repeat) {
    if (fgState.KeyRepeat == GLUT_KEY_REPEAT_OFF || window->State.IgnoreKeyRepeat) return;
    SFG_PageEvent release = *event;
    release.type = special ? FG_PAGE_SPECIAL_UP : FG_PAGE_KEY_UP;
    release.as.input.repeat = 0;
    fghDeliverKey(window, &release);
  }
  fgState.Modifiers = fgPlatformGetModifiers(event->as.input.modifiers);
  if (special) {
    FGCBSpecialUC callback =
        (FGCBSpecialUC)(down ? FETCH_WCB(*window, Special) : FETCH_WCB(*window, SpecialUp));
    FGCBUserData data =
        down ? FETCH_USER_DATA_WCB(*window, Special) : FETCH_USER_DATA_WCB(*window, SpecialUp);
    if (callback) {
      fgSetWindow(window);
      callback(event->as.input.code, x, y, data);
    }
  } else {
    FGCBKeyboardUC callback =
        (FGCBKeyboardUC)(down ? FETCH_WCB(*window, Keyboard) : FETCH_WCB(*window, KeyboardUp));
    FGCBUserData data =
        down ? FETCH_USER_DATA_WCB(*window, Keyboard) : FETCH_USER_DATA_WCB(*window, KeyboardUp);
    if (callback) {
      fgSetWindow(window);
      callback((unsigned char)event->as.input.code, x, y, data);
    }
  }
  fgState.Modifiers = INVALID_MODIFIERS;
}

/* A new size of the canvas: the window's buffers follow it, then the
 * program hears of it. */
static void fghDeliverConfigure(SFG_Window *window, const SFG_PageEvent *event) {
  const int width = event->as.configure.width, height = event->as.configure.height;
  if (width != window->Window.pContext.width || height != window->Window.pContext.height)
    fghBrowserResizeBuffers(window, width, height);
  fghOnPositionNotify(window, event->as.configure.x, event->as.configure.y, GL_FALSE);
  fghOnReshapeNotify(window, width, height, GL_FALSE);
}

static void fghDeliverShown(SFG_Window *window, const SFG_PageEvent *event) {
  window->State.Visible = event->as.shown ? GL_TRUE : GL_FALSE;
  INVOKE_WCB(*window, WindowStatus, (event->as.shown ? GLUT_FULLY_RETAINED : GLUT_HIDDEN));
  if (event->as.shown) window->State.WorkMask |= GLUT_DISPLAY_WORK;
}

static void fghDeliver(const SFG_PageEvent *event) {
  SFG_Window *window = fgWindowByHandle(event->window);
  if (!window) return;
  switch (event->type) {
    case FGH_BROWSER_CONFIGURE:
      fghDeliverConfigure(window, event);
      return;
    case FGH_BROWSER_SHOWN:
      fghDeliverShown(window, event);
      return;
    case FGH_BROWSER_FULL_SCREEN:
      /* The page gave the canvas the screen, took it back, or refused it:
       * glutGet(GLUT_FULL_SCREEN) and freeglut's requests follow. */
      window->State.pWState.fullScreen = event->as.fullScreen ? GL_TRUE : GL_FALSE;
      window->State.IsFullscreen = window->State.pWState.fullScreen;
      return;
    default:
      break;
  }
  /* Pointer and keys: the pointer's place in the window comes with each. */
  window->State.MouseX = event->as.input.x;
  window->State.MouseY = event->as.input.y;
  fgDisplay.pDisplay.pointerX = event->as.input.pageX;
  fgDisplay.pDisplay.pointerY = event->as.input.pageY;
  switch (event->type) {
    case FG_PAGE_ENTER:
    case FG_PAGE_LEAVE:
      if (event->type == FG_PAGE_LEAVE && window->IsMenu && window->ActiveMenu &&
          window->ActiveMenu->IsActive)
        fgUpdateMenuHighlight(window->ActiveMenu);
      INVOKE_WCB(*window, Entry, (event->type == FG_PAGE_ENTER ? GLUT_ENTERED : GLUT_LEFT));
      break;
    case FG_PAGE_MOTION:
      fghDeliverMotion(window, event);
      break;
    case FG_PAGE_BUTTON_DOWN:
    case FG_PAGE_BUTTON_UP:
      fghDeliverButton(window, event);
      break;
    default:
      fghDeliverKey(window, event);
      break;
  }
}

/* Every event that has come since the last turn, in order.  A callback may
 * destroy windows or end the program on the way. */
void fgPlatformProcessSingleEvent(void) {
  FREEGLUT_EXIT_IF_NOT_INITIALISED("glutMainLoopEvent");
  fghBrowserBeforeEvents();
  SFG_PageEvent event;
  while (fghBrowserNextEvent(&event)) {
    /* GLUT_SKIP_STALE_MOTION_EVENTS: of the moves waiting, the last alone
     * reaches the program, in the first one's turn, as on X11. */
    if (event.type == FG_PAGE_MOTION && fgState.SkipStaleMotion) fghBrowserTakeLastMotion(&event);
    fghDeliver(&event);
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

#ifndef FG_BROWSER_OWN_LOOP
/* glutMainLoop: the loop's turns are the page's from here on, and main
 * unwinds without ending the program.  What follows glutMainLoop in main
 * never runs: a page has no way back into it (but under glut-loop:
 * fg_own_loop_browser.c). */
void fgPlatformRunMainLoop(GLboolean (*turn)(void), void (*end)(void)) {
  loop.turn = turn;
  loop.end = end;
  fgPageStartLoop();
  emscripten_unwind_to_js_event_loop();
}
#endif

/* One turn, then the next one asked for: at once while there is an idle
 * callback, work left or an event waiting; after the next timer's delay;
 * else when an event comes.  Single-buffered windows show what was drawn
 * in them during the turn. */
EMSCRIPTEN_KEEPALIVE void fgBrowserTurn(void) {
  fgDisplay.ScreenWidth = fgPageWidth();
  fgDisplay.ScreenHeight = fgPageHeight();
  loop.slept = GL_FALSE;
  const GLboolean running = loop.turn();
  fghBrowserPresentDrawn();
  if (!running) {
    /* The loop has ended (glutLeaveMainLoop, or no window left): as at the
     * end of freeglut's loop, then the end of the program, since main
     * cannot resume. */
    loop.end();
    exit(0);
  }
  if (fghBrowserEventsWaiting() || !loop.slept)
    fgPageScheduleTurn(0);
  else if (loop.sleep < INT_MAX)
    fgPageScheduleTurn((double)loop.sleep);
  else
    fgPageScheduleTurn(-1);
}
