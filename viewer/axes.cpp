// The reference frame drawn into every frame: three labelled unit axes and an
// optional unit grid in the z = 0 plane, unlit, in the scene's coordinates.
#include "viewer_gl.h"

#include "viewer_state.h"

int gridVisible = 0;

struct Axis {
  const float *(*color)(void);
  float tip[3];     // the line runs from the origin to here
  float anchor[3];  // where the label starts
  const char *text;
};
static const Axis axes[] = {
    {colorYellow, {1.0f, 0.0f, 0.0f}, {1.05f, 0.05f, 0.05f}, "x"},
    {colorCyan, {0.0f, 1.0f, 0.0f}, {0.05f, 1.05f, 0.05f}, "y"},
    {colorMagenta, {0.0f, 0.0f, 1.0f}, {0.05f, 0.05f, 1.05f}, "z"},
};

// Lines at x = gridFirst .. gridLast and the same in y, each gridReach long
// on both sides of the origin.
static const int gridFirst = -100;
static const int gridLast = 99;
static const float gridReach = 200.0f;

static void drawGrid(void) {
  glColor4fv(colorGrey());
  for (int i = gridFirst; i <= gridLast; i++) {
    glBegin(GL_LINES);
    glVertex3f(i, gridReach, 0.0f);
    glVertex3f(i, -gridReach, 0.0f);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(gridReach, i, 0.0f);
    glVertex3f(-gridReach, i, 0.0f);
    glEnd();
  }
}

void viewerDrawAxes(void) {
  const GLboolean wasLit = glIsEnabled(GL_LIGHTING);
  glDisable(GL_LIGHTING);
  glPushMatrix();

  for (const Axis &axis : axes) {
    glColor4fv(axis.color());
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3fv(axis.tip);
    glEnd();
    viewerSetLabelAnchor(axis.anchor[0], axis.anchor[1], axis.anchor[2]);
    viewerPrintLabel("%s", axis.text);
  }
  if (gridVisible) drawGrid();

  glPopMatrix();
  if (wasLit) glEnable(GL_LIGHTING);
}

void viewerToggleGrid(void) {
  gridVisible = !gridVisible;
}
