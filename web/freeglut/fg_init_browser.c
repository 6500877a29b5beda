/* freeglut's start and end in a web page: the page is the display, its
 * clock the time.  Command-line options that name an X display or screen
 * mean nothing here.
 */
#include <GL/freeglut.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

/* A CSS pixel is 1/96 inch. */
static int millimetres(int cssPixels) {
  return (int)(cssPixels * 25.4 / 96.0 + 0.5);
}

void fgPlatformInitialize(const char *displayName) {
  (void)displayName;
  fgDisplay.ScreenWidth = fgPageWidth();
  fgDisplay.ScreenHeight = fgPageHeight();
  fgDisplay.ScreenWidthMM = millimetres(fgDisplay.ScreenWidth);
  fgDisplay.ScreenHeightMM = millimetres(fgDisplay.ScreenHeight);
  fgState.Time = fgSystemTime();
  fgState.Initialised = GL_TRUE;
  /* As on X11: the end of the program closes its windows. */
  atexit(fgDeinitialize);
  fgInitialiseInputDevices();
}

void fgPlatformCloseDisplay(void) {}
