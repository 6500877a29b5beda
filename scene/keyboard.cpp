// The scene's keyboard callback: the toolkit sees every key first, and the
// scene handles its own four keys only when the toolkit declines.
#include "viewer_gl.h"

#include "scene.h"
#include "viewer.h"

static const int fewestSubdivisions = 3;

void keyboard(unsigned char key, int x, int y) {
  if (viewerKeyboardCore(key, x, y)) {
    glutPostRedisplay();
    return;
  }
  switch (key) {
    case VIEWER_KEY_ENTER:
      sceneState.filled = !sceneState.filled;
      glPolygonMode(GL_FRONT_AND_BACK, sceneState.filled ? GL_FILL : GL_LINE);
      break;
    case ' ':
      viewerToggleGrid();
      break;
    case '+':
      sceneState.subdivisions++;
      break;
    case '-':
      sceneState.subdivisions--;
      if (sceneState.subdivisions < fewestSubdivisions)
        sceneState.subdivisions = fewestSubdivisions;
      break;
    default:
      return;  // not a key of ours: no redraw
  }
  glutPostRedisplay();
}
