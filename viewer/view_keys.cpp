// Keys that turn the scene, select preset views and quit.
#include "viewer_gl.h"

#include "viewer_state.h"

// Degrees per press of a turning key.
static const float stepPlain = 1.0f;
static const float stepAlt = 10.0f;
static const float stepLetter = 2.0f;

// The six special keys that turn the scene, the orientation axis each turns
// and in which sense, and the preset view each selects with CTRL.
struct TurnKey {
  int key;
  int axis;         // index into orientation
  float sense;      // -1 or +1, times the step
  float preset[3];  // orientation of the preset view, degrees
};
static const TurnKey turnKeys[] = {
    {GLUT_KEY_LEFT, 1, -1.0f, {0.0f, 0.0f, 0.0f}},
    {GLUT_KEY_UP, 0, -1.0f, {0.0f, 0.0f, 0.0f}},
    {GLUT_KEY_RIGHT, 1, +1.0f, {0.0f, 180.0f, 0.0f}},  // from behind
    {GLUT_KEY_DOWN, 0, +1.0f, {180.0f, 0.0f, 0.0f}},   // from below
    {GLUT_KEY_PAGE_UP, 2, -1.0f, {0.0f, 0.0f, 180.0f}},
    {GLUT_KEY_PAGE_DOWN, 2, +1.0f, {0.0f, 0.0f, 0.0f}},
};

// The letter keys: lower case turns one way, upper case (SHIFT) the other.
struct LetterKey {
  unsigned char key;
  int axis;
  float sense;
};
static const LetterKey letterKeys[] = {
    {'x', 0, +1.0f}, {'X', 0, -1.0f}, {'y', 1, +1.0f},
    {'Y', 1, -1.0f}, {'z', 2, +1.0f}, {'Z', 2, -1.0f},
};

int viewerKeyboardCore(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  viewerState.mode = (InteractionMode)viewerInteractionMode();
  // SHIFT+Enter is taken here so that it never reaches the demo's Enter key.
  if (viewerState.mode == MODE_SHIFT && key == VIEWER_KEY_ENTER) return 1;
  if (key == VIEWER_KEY_ESCAPE) {
    viewerQuit();  // by default the program ends here
    return 1;
  }

  for (const LetterKey &letter : letterKeys) {
    if (letter.key == key) {
      viewerState.orientation[letter.axis] += letter.sense * stepLetter;
      return 1;
    }
  }
  return 0;
}

static void selectPreset(const TurnKey &turn) {
  for (int axis = 0; axis < 3; axis++) {
    viewerState.orientation[axis] = turn.preset[axis];
    viewerState.cameraRotation[axis] = 0.0f;  // pan and zoom stay
  }
}

// SHIFT takes the six keys without changing the view; CTRL selects a preset;
// ALT turns by the large step.  SHIFT+CTRL and CTRL+ALT turn by the plain
// step, so that holding an extra modifier never leaves a key dead.
int viewerSpecialCore(int key, int x, int y) {
  (void)x;
  (void)y;
  viewerState.mode = (InteractionMode)viewerInteractionMode();
  for (const TurnKey &turn : turnKeys) {
    if (turn.key != key) continue;
    switch (viewerState.mode) {
      case MODE_SHIFT:
        break;
      case MODE_CTRL:
        selectPreset(turn);
        break;
      case MODE_ALT:
        viewerState.orientation[turn.axis] += turn.sense * stepAlt;
        break;
      case MODE_NONE:
      case MODE_SHIFT_CTRL:
      case MODE_CTRL_ALT:
        viewerState.orientation[turn.axis] += turn.sense * stepPlain;
        break;
    }
    return 1;
  }
  return 0;
}

void viewerKeyboard(unsigned char key, int x, int y) {
  if (viewerKeyboardCore(key, x, y)) glutPostRedisplay();
}

void viewerSpecial(int key, int x, int y) {
  if (viewerSpecialCore(key, x, y)) glutPostRedisplay();
}
