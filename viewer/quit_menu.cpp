// The right-button pop-up menu with its single entry that ends the program.
#include <stdlib.h>

#include <GL/glut.h>

#include "viewer_state.h"

static const int quitEntry = 0;

// Attached to the window that is current when it is called.
void viewerCreateQuitMenu(void) {
  glutCreateMenu(viewerQuitMenu);
  glutAddMenuEntry("Quitter", quitEntry);
  glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void viewerQuitMenu(int value) {
  if (value == quitEntry) exit(0);
}
