// A large window of lit, depth-tested display lists, for the benchmarks:
// a 1024 x 768 window (or WIDTH x HEIGHT: lit_lists [WIDTH HEIGHT]) filled
// by a four by three grid of GLUT's tori and teapots, each compiled once
// into a display list and called every frame with a material of its own,
// under two lights, turning by one degree a frame from the idle callback.
// Nothing in it depends on the clock, so every build draws the same frames;
// the web benchmark times it in the page and natively
// (scripts/bench-web.sh).  Escape ends it.
#include <GL/glut.h>
#include <cstdlib>

namespace {

const int columns = 4;
const int rows = 3;
GLuint lists;       // the torus, then the teapot
float turn = 0.0f;  // degrees

void display() {
  static const GLfloat colours[3][4] = {
      {0.85f, 0.35f, 0.25f, 1.0f}, {0.30f, 0.70f, 0.35f, 1.0f}, {0.30f, 0.45f, 0.85f, 1.0f}};
  static const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 40.0f);
  for (int row = 0; row < rows; row++) {
    for (int column = 0; column < columns; column++) {
      const int k = row * columns + column;
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colours[k % 3]);
      glPushMatrix();
      glTranslatef(2.2f * (column - 1.5f), 2.2f * (1.0f - row), 0.0f);
      glRotatef(turn + 30.0f * k, 0.3f, 1.0f, 0.2f);
      glCallList(lists + (k & 1));
      glPopMatrix();
    }
  }
  glutSwapBuffers();
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double aspect = height > 0 ? (double)width / height : 1.0;
  glFrustum(-0.5 * aspect, 0.5 * aspect, -0.5, 0.5, 1.5, 40.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -10.0f);
}

void idle() {
  turn += 1.0f;
  if (turn >= 360.0f) turn -= 360.0f;
  glutPostRedisplay();
}

void keyboard(unsigned char key, int, int) {
  if (key == 27) std::exit(0);
}

}  // namespace

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  const int width = argc == 3 ? std::atoi(argv[1]) : 1024;
  const int height = argc == 3 ? std::atoi(argv[2]) : 768;
  glutInitWindowSize(width > 0 ? width : 1024, height > 0 ? height : 768);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Lit lists");

  static const GLfloat keyLight[4] = {4.0f, 5.0f, 8.0f, 1.0f};
  static const GLfloat fillLight[4] = {-6.0f, -2.0f, 4.0f, 1.0f};
  static const GLfloat fillColour[4] = {0.35f, 0.35f, 0.4f, 1.0f};
  glClearColor(0.08f, 0.08f, 0.12f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_NORMALIZE);
  glLightfv(GL_LIGHT0, GL_POSITION, keyLight);
  glLightfv(GL_LIGHT1, GL_POSITION, fillLight);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, fillColour);

  lists = glGenLists(2);
  glNewList(lists, GL_COMPILE);
  glutSolidTorus(0.3, 0.7, 24, 48);
  glEndList();
  glNewList(lists + 1, GL_COMPILE);
  glutSolidTeapot(0.65);
  glEndList();

  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutIdleFunc(idle);
  glutKeyboardFunc(keyboard);
  glutMainLoop();
  return 0;
}
