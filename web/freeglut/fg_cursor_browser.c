/* The mouse cursor over a window: a CSS cursor on its canvas.  A page
 * cannot move the pointer itself.
 */
#include <GL/freeglut.h>

#include "fg_internal.h"
#include "fg_page_browser.h"

void fgPlatformSetCursor(SFG_Window *window, int cursorID) {
  if (window) fgPageSetCursor(window->ID, cursorID);
}

void fgPlatformWarpPointer(int x, int y) {
  (void)x;
  (void)y;
}

/* Where the pointer was last seen: on the page, or in the window. */
void fghPlatformGetCursorPos(const SFG_Window *window, GLboolean client, SFG_XYUse *mouse_pos) {
  mouse_pos->X = fgDisplay.pDisplay.pointerX;
  mouse_pos->Y = fgDisplay.pDisplay.pointerY;
  if (client && window) {
    mouse_pos->X -= fgPageWindowX(window->ID);
    mouse_pos->Y -= fgPageWindowY(window->ID);
  }
  mouse_pos->Use = GL_TRUE;
}
