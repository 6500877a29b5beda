// The modifier keys held at an input event, decoded into the interaction mode
// that mouse and keyboard share.
#include "viewer_gl.h"

#include "viewer_state.h"

// CTRL+ALT wins over SHIFT, and SHIFT over a lone CTRL or ALT, so SHIFT+ALT
// counts as SHIFT and SHIFT+CTRL+ALT as CTRL+ALT.
int viewerModeFromModifiers(int modifiers) {
  const int shift = modifiers & GLUT_ACTIVE_SHIFT;
  const int ctrl = modifiers & GLUT_ACTIVE_CTRL;
  const int alt = modifiers & GLUT_ACTIVE_ALT;
  if (ctrl && alt) return MODE_CTRL_ALT;
  if (shift) return ctrl ? MODE_SHIFT_CTRL : MODE_SHIFT;
  if (ctrl) return MODE_CTRL;
  if (alt) return MODE_ALT;
  return MODE_NONE;
}

int viewerInteractionMode(void) {
  return viewerModeFromModifiers(glutGetModifiers());
}
