// The four spinning spheres: the tessellated unit sphere, the frame and the
// idle step of the spin.
#include <math.h>

#include "viewer_gl.h"

#include "scene.h"
#include "viewer.h"

// The scene's π is the single-precision value of 3.14159, not the full
// precision one, so the last column of a strip stops a hair short of a turn.
static const float pi = 3.14159f;
static const float halfPi = 1.570795f;

// n stacks from the south pole (z = -1) to the north pole and n slices about
// the z axis from the +x side.  The normal equals the position; s runs with
// latitude from pole to pole and t once around.
void drawSphere(int n) {
  const float nf = (float)n;
  const double stackAngle = (double)pi / nf;
  for (int i = 0; i < n; i++) {
    const float lat0 = (float)(i * stackAngle - halfPi);
    const float lat1 = (float)(lat0 + stackAngle);
    // The single-precision angles go to the double-precision functions: C++
    // would otherwise pick its float overloads of cos and sin and multiply
    // their results in float.  A stack's latitudes hold along its strip.
    const double cosLat0 = cos((double)lat0), sinLat0 = sin((double)lat0);
    const double cosLat1 = cos((double)lat1), sinLat1 = sin((double)lat1);
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= n; j++) {
      const float lon = 2 * j * pi / nf;
      const double cosLon = cos((double)lon), sinLon = sin((double)lon);
      const float x0 = (float)(cosLon * cosLat0);
      const float y0 = (float)(sinLon * cosLat0);
      const float z0 = (float)sinLat0;
      const float x1 = (float)(cosLon * cosLat1);
      const float y1 = (float)(sinLon * cosLat1);
      const float z1 = (float)sinLat1;
      glTexCoord2f(i / nf, j / nf);
      glNormal3f(x0, y0, z0);
      glVertex3f(x0, y0, z0);
      glTexCoord2f((i + 1) / nf, j / nf);
      glNormal3f(x1, y1, z1);
      glVertex3f(x1, y1, z1);
    }
    glEnd();
  }
}

// Each sphere turns by the same three spin angles, but in its own order.
enum { ABOUT_X, ABOUT_Y, ABOUT_Z };
struct SpherePlacement {
  float x, y;
  int rotations[3];  // axes in call order
};
static const SpherePlacement spheres[] = {
    {1.5f, 1.5f, {ABOUT_X, ABOUT_Y, ABOUT_Z}},
    {-1.5f, -1.5f, {ABOUT_Y, ABOUT_Z, ABOUT_X}},
    {-1.5f, 1.5f, {ABOUT_Z, ABOUT_X, ABOUT_Y}},
    {1.5f, -1.5f, {ABOUT_Y, ABOUT_X, ABOUT_Z}},
};

void drawSpheres(void (*drawOne)(int n)) {
  glEnable(GL_TEXTURE_2D);
  for (const SpherePlacement &sphere : spheres) {
    glPushMatrix();
    glTranslatef(sphere.x, sphere.y, 0.0f);
    for (int axis : sphere.rotations)
      glRotatef(sceneState.spin[axis], axis == ABOUT_X, axis == ABOUT_Y, axis == ABOUT_Z);
    drawOne(sceneState.subdivisions);
    glPopMatrix();
  }
  glDisable(GL_TEXTURE_2D);
}

void displayWith(void (*drawOne)(int n)) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  {
    viewerApplyCamera();
    viewerApplyOrientation();
    viewerDrawAxes();
    drawSpheres(drawOne);
  }
  glPopMatrix();
  glFlush();
  glutSwapBuffers();
}

void display(void) {
  displayWith(drawSphere);
}

// One step per idle call, not per unit of time; the angles are never wrapped.
void idle(void) {
  sceneState.spin[ABOUT_X] += 0.33f;
  sceneState.spin[ABOUT_Y] += 0.44f;
  sceneState.spin[ABOUT_Z] += 0.55f;
  glutPostRedisplay();
}
