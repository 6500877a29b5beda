/* Game mode in a web page: the game mode window takes the whole screen
 * through the Fullscreen API; the screen's own mode (size, depth, refresh)
 * is the browser's and does not change.
 */
#include <GL/freeglut.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

void fgPlatformRememberState(void) {}

void fgPlatformRestoreState(void) {}

/* Any mode asked for "works": the page draws it at the size asked. */
GLboolean fgPlatformChangeDisplayMode(GLboolean haveToTest) {
  (void)haveToTest;
  return GL_TRUE;
}

void fgPlatformEnterGameMode(void) {}

void fgPlatformLeaveGameMode(void) {
  if (fgStructure.GameModeWindow) fgPageFullScreen(fgStructure.GameModeWindow->ID, 0);
}

GLvoid fgPlatformGetGameModeVMaxExtent(SFG_Window *window, int *x, int *y) {
  (void)window;
  *x = fgState.GameModeSize.X > 0 ? fgState.GameModeSize.X : fgPageWidth();
  *y = fgState.GameModeSize.Y > 0 ? fgState.GameModeSize.Y : fgPageHeight();
}
