// The right-button pop-up menu with its single entry that ends the program,
// and the quit hook that the menu and Escape call.
#include <stdlib.h>

#include "viewer_gl.h"

#include "viewer.h"

static const int quitEntry = 0;

static void exitProgram(void) {
  exit(0);
}

// What Escape and "Quitter" call; a demo sets its own with viewerSetQuitHook.
static void (*quitHook)(void) = exitProgram;

void viewerSetQuitHook(void (*hook)(void)) {
  quitHook = hook ? hook : exitProgram;
}

void viewerQuit(void) {
  quitHook();
}

// Attached to the window that is current when it is called.  glutCreateMenu
// makes the new menu GLUT's current one; a demo that created a menu of its
// own before gets it back as the current menu, to attach or fill after this.
void viewerCreateQuitMenu(void) {
  const int previousMenu = glutGetMenu();
  glutCreateMenu(viewerQuitMenu);
  glutAddMenuEntry("Quitter", quitEntry);
  glutAttachMenu(GLUT_RIGHT_BUTTON);
  if (previousMenu) glutSetMenu(previousMenu);
}

void viewerQuitMenu(int value) {
  if (value == quitEntry) viewerQuit();
}
