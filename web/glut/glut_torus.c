/* glutSolidTorus and glutWireTorus: a torus about the z axis, centred on
 * the origin, whose tube of radius innerRadius runs round a circle of radius
 * outerRadius, in `rings` sections round the axis and `sides` round the
 * tube, with unit normals for lighting.
 */
#include <GL/glut.h>
#include <math.h>

static const double turn = 6.28318530717958647692;

/* The point of ring `ring` at side `side`, with its normal. */
static void torusVertex(double innerRadius, double outerRadius, int sides, int rings, int ring,
                        int side) {
  const double theta = turn * (ring % rings) / rings;
  const double phi = turn * (side % sides) / sides;
  const double nx = cos(phi) * cos(theta), ny = cos(phi) * sin(theta), nz = sin(phi);
  glNormal3d(nx, ny, nz);
  glVertex3d(outerRadius * cos(theta) + innerRadius * nx,
             outerRadius * sin(theta) + innerRadius * ny, innerRadius * nz);
}

/* One quad strip per ring, its faces wound counter-clockwise seen from
 * outside. */
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings) {
  if (sides < 3 || rings < 3) return;
  for (int ring = 0; ring < rings; ++ring) {
    glBegin(GL_QUAD_STRIP);
    for (int side = 0; side <= sides; ++side) {
      torusVertex(innerRadius, outerRadius, sides, rings, ring, side);
      torusVertex(innerRadius, outerRadius, sides, rings, ring + 1, side);
    }
    glEnd();
  }
}

/* A loop round the tube at every ring, and one round the axis at every
 * side. */
void glutWireTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings) {
  if (sides < 3 || rings < 3) return;
  for (int ring = 0; ring < rings; ++ring) {
    glBegin(GL_LINE_LOOP);
    for (int side = 0; side < sides; ++side)
      torusVertex(innerRadius, outerRadius, sides, rings, ring, side);
    glEnd();
  }
  for (int side = 0; side < sides; ++side) {
    glBegin(GL_LINE_LOOP);
    for (int ring = 0; ring < rings; ++ring)
      torusVertex(innerRadius, outerRadius, sides, rings, ring, side);
    glEnd();
  }
}
