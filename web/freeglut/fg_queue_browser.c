/* The page's events, queued between two turns of freeglut's loop: the page
 * puts them here as the canvases' events come (and the layer does, for what
 * a window system would report), the loop takes them in order at its next
 * turn (fg_main_browser.c).
 */
#include <GL/freeglut.h>
#include <emscripten.h>
#include <string.h>

#include "fg_internal.h"

/* Room for a burst of events between two animation frames; beyond it the
 * newest are dropped, as a full X queue would. */
enum { QUEUE_SIZE = 1024 };

static struct {
  SFG_PageEvent events[QUEUE_SIZE];
  int first, count; /* a ring */
} queue;

static SFG_PageEvent *added(int type, int window) {
  if (queue.count == QUEUE_SIZE) return NULL;
  SFG_PageEvent *event = &queue.events[(queue.first + queue.count++) % QUEUE_SIZE];
  memset(event, 0, sizeof *event);
  event->type = type;
  event->window = window;
  return event;
}

EMSCRIPTEN_KEEPALIVE void fgBrowserQueueInput(int type, int window, int x, int y, int pageX,
                                              int pageY, int code, int modifiers, int repeat) {
  SFG_PageEvent *event = added(type, window);
  if (!event) return;
  event->as.input.x = x;
  event->as.input.y = y;
  event->as.input.pageX = pageX;
  event->as.input.pageY = pageY;
  event->as.input.code = code;
  event->as.input.modifiers = modifiers;
  event->as.input.repeat = repeat;
}

EMSCRIPTEN_KEEPALIVE void fgBrowserQueueConfigure(int window, int x, int y, int width, int height) {
  SFG_PageEvent *event = added(FGH_BROWSER_CONFIGURE, window);
  if (!event) return;
  event->as.configure.x = x;
  event->as.configure.y = y;
  event->as.configure.width = width;
  event->as.configure.height = height;
}

EMSCRIPTEN_KEEPALIVE void fgBrowserQueueShown(int window, int shown) {
  SFG_PageEvent *event = added(FGH_BROWSER_SHOWN, window);
  if (event) event->as.shown = shown;
}

EMSCRIPTEN_KEEPALIVE void fgBrowserQueueFullScreen(int window, int fullScreen) {
  SFG_PageEvent *event = added(FGH_BROWSER_FULL_SCREEN, window);
  if (event) event->as.fullScreen = fullScreen;
}

GLboolean fghBrowserEventsWaiting(void) {
  return queue.count ? GL_TRUE : GL_FALSE;
}

GLboolean fghBrowserNextEvent(SFG_PageEvent *event) {
  if (!queue.count) return GL_FALSE;
  *event = queue.events[queue.first];
  queue.first = (queue.first + 1) % QUEUE_SIZE;
  queue.count--;
  return GL_TRUE;
}

/* As X11's XCheckIfEvent takes them: the other events keep their order. */
void fghBrowserTakeLastMotion(SFG_PageEvent *event) {
  int kept = 0;
  for (int i = 0; i < queue.count; i++) {
    const SFG_PageEvent *next = &queue.events[(queue.first + i) % QUEUE_SIZE];
    if (next->type == FG_PAGE_MOTION)
      *event = *next;
    else
      queue.events[(queue.first + kept++) % QUEUE_SIZE] = *next;
  }
  queue.count = kept;
}
