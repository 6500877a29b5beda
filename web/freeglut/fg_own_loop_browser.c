/* freeglut's loop in a web page when the program runs it (the glut-loop
 * module, linked with emscripten's Asyncify): glutMainLoop loops in the
 * program, as on X11, and returns once glutLeaveMainLoop has been called
 * (with GLUT_ACTION_CONTINUE_EXECUTION or GLUT_ACTION_GLUTMAINLOOP_RETURNS),
 * and glutMainLoopEvent may be called in a loop of the program's own.  The
 * browser gets its turn inside them: each glutMainLoopEvent first waits for
 * the next animation frame, showing the single-buffered windows drawn since
 * the last; where freeglut sleeps for events, the program waits until one
 * comes or the next timer is due, and the events met on the way need no
 * frame more.  Asyncify unwinds the program's stack to the browser at each
 * wait and winds it back after.
 */
#include <GL/freeglut.h>
#include <limits.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

/* The program has just waited for events: its next glutMainLoopEvent
 * delivers them without waiting for a frame. */
static GLboolean waited;

/* The browser's turn before the events: what was drawn is shown, and the
 * program goes on at the next animation frame. */
void fghBrowserBeforeEvents(void) {
  fgDisplay.ScreenWidth = fgPageWidth();
  fgDisplay.ScreenHeight = fgPageHeight();
  if (!waited) {
    fghBrowserPresentDrawn();
    fgPageWait(0);
  }
  waited = GL_FALSE;
}

void fgPlatformSleepForEvents(fg_time_t msec) {
  fghBrowserPresentDrawn();
  fgPageWait(msec < INT_MAX ? (double)msec : -1.0);
  waited = GL_TRUE;
}

/* glutMainLoop: freeglut's own loop, in the program; what follows it in
 * main runs once it returns. */
void fgPlatformRunMainLoop(GLboolean (*turn)(void), void (*end)(void)) {
  while (turn())
    ;
  fghBrowserPresentDrawn();
  end();
}
