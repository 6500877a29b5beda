// The four spinning spheres: the tessellated unit sphere, the frame and the
// idle step of the spin.
#include <math.h>

#include "viewer_gl.h"

#include "scene.h"
#include "viewer.h"

// The scene's π is the single-precision value of 3.14159, not the full
// precision one.
static const float pi = 3.14159f;
static const float halfPi = 1.570795f;

// The cosine and sine of ring k's latitude, k = 0 at the south pole to n at
// the north pole.  Each ring is computed once from its own number, so that
// the upper edge of one strip and the lower edge of the next are the same
// vertices to the last bit: OpenGL leaves no pixel uncovered between two
// polygons only along an edge they share exactly.  The pole rings are the
// poles themselves; with the single-precision angles their cosine would come
// out about 10^-7 off zero, a ring of tiny edges around a hole at each pole.
static void ringLatitude(int k, int n, double stackAngle, double *cosLat, double *sinLat) {
  if (k == 0 || k == n) {
    *cosLat = 0.0;
    *sinLat = k == 0 ? -1.0 : 1.0;
    return;
  }
  const float lat = (float)(k * stackAngle - halfPi);
  // The single-precision angle goes to the double-precision functions: C++
  // would otherwise pick its float overloads of cos and sin and multiply
  // their results in float.
  *cosLat = cos((double)lat);
  *sinLat = sin((double)lat);
}

// n stacks from the south pole (z = -1) to the north pole and n slices about
// the z axis from the +x side.  The normal equals the position; s runs with
// latitude from pole to pole and t once around.
void drawSphere(int n) {
  const float nf = (float)n;
  const double stackAngle = (double)pi / nf;
  for (int i = 0; i < n; i++) {
    // A stack's latitudes hold along its strip.
    double cosLat0, sinLat0, cosLat1, sinLat1;
    ringLatitude(i, n, stackAngle, &cosLat0, &sinLat0);
    ringLatitude(i + 1, n, stackAngle, &cosLat1, &sinLat1);
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= n; j++) {
      // The last column closes the ring on the first one's vertices: at
      // 2 * pi it would stop a hair short of a turn and leave a sliver open.
      const float lon = 2 * (j % n) * pi / nf;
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
