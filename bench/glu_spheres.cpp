// What a user of OpenGL and GLUT would write instead of Spheres, as a program
// of its own: the same 250 x 250 window, the same render state (background,
// smooth shading, depth test, three coloured directional lights, the 8 x 8
// checkerboard texture), the same -3..3 orthographic volume fitted to the
// window, and four spheres placed and spun the same way, each drawn by
// gluSphere with texture coordinates.  No camera, no axes, no labels, no
// allocator settings: the frame a user compares the whole program with.
//
//   glu_spheres [GLUT options] [n]      n stacks and slices, default 10
//
// It never ends by itself; scripts/bench.sh loads bench/program_probe.cpp
// into it, as into the real program, to count its frames at the buffer swap
// and end it.
#include <stdlib.h>

#include <GL/glu.h>
#include <GL/glut.h>

static int subdivisions = 10;
static float spin[3];  // degrees about X, Y, Z
static GLUquadric *quadric;

enum { X, Y, Z };
static const struct {
  float x, y;
  int axes[3];  // spin axes in call order
} placements[] = {
    {1.5f, 1.5f, {X, Y, Z}},
    {-1.5f, -1.5f, {Y, Z, X}},
    {-1.5f, 1.5f, {Z, X, Y}},
    {1.5f, -1.5f, {Y, X, Z}},
};

static void setUp(void) {
  glClearColor(0.75f, 0.75f, 0.75f, 0.0f);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_NORMALIZE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  static const GLenum lights[3] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};
  static const float positions[3][4] = {{1, 1, 1, 0}, {-1, 1, 1, 0}, {0, -1, 1, 0}};
  static const float diffuse[3][4] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
  for (int i = 0; i < 3; i++) {
    glEnable(lights[i]);
    glLightfv(lights[i], GL_POSITION, positions[i]);
    glLightfv(lights[i], GL_DIFFUSE, diffuse[i]);
  }

  unsigned char checker[8][8][3];
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++)
      checker[r][c][0] = checker[r][c][1] = checker[r][c][2] = (r + c) % 2 ? 255 : 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, checker);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

  quadric = gluNewQuadric();
  gluQuadricTexture(quadric, GL_TRUE);
}

// World units stay square: the longer side's bounds grow with the aspect ratio.
static void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  if (width <= 0 || height <= 0) return;
  const double w = width, h = height;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (w <= h)
    glOrtho(-3, 3, -3 * h / w, 3 * h / w, -500, 500);
  else
    glOrtho(-3 * w / h, 3 * w / h, -3, 3, -500, 500);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

static void display(void) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glEnable(GL_TEXTURE_2D);
  for (const auto &p : placements) {
    glPushMatrix();
    glTranslatef(p.x, p.y, 0.0f);
    for (int axis : p.axes) glRotatef(spin[axis], axis == X, axis == Y, axis == Z);
    gluSphere(quadric, 1.0, subdivisions, subdivisions);
    glPopMatrix();
  }
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
  glFlush();
  glutSwapBuffers();
}

static void idle(void) {
  spin[X] += 0.33f;
  spin[Y] += 0.44f;
  spin[Z] += 0.55f;
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  if (argc > 1 && atoi(argv[1]) > 0) subdivisions = atoi(argv[1]);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(50, 50);
  glutCreateWindow("gluSphere spheres");
  setUp();
  glutReshapeFunc(reshape);
  glutIdleFunc(idle);
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
