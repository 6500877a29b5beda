/* A lit teapot that takes every kind of input and never ends: the soak's
 * program.  The left button drags it round, the wheel zooms, the arrows
 * turn it too; keys w (wire or solid), l (lighting), a (spin on or off,
 * through the idle callback), 1 to 3 (its colour) and r (the view reset)
 * change its state; the right button opens a menu with the same choices and
 * a sub-menu of colours.  p paints the background magenta for good, so that
 * a test can tell that the program still answers.  Nothing ends it.
 */
#include <GL/glut.h>

static const float colours[4][3] = {
    {0.8f, 0.2f, 0.2f}, {0.2f, 0.7f, 0.3f}, {0.2f, 0.3f, 0.9f}, {0.9f, 0.7f, 0.2f}};
static int colour, wire, unlit, spinning, probed;
static float turnX = 20.0f, turnY = 30.0f, zoom = 1.0f;
static int dragging, lastX, lastY;

static void display(void) {
  if (probed)
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  else
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -5.0f);
  glScalef(zoom, zoom, zoom);
  glRotatef(turnX, 1.0f, 0.0f, 0.0f);
  glRotatef(turnY, 0.0f, 1.0f, 0.0f);
  if (unlit)
    glDisable(GL_LIGHTING);
  else
    glEnable(GL_LIGHTING);
  glColor3fv(colours[colour]);
  if (wire)
    glutWireTeapot(1.0);
  else
    glutSolidTeapot(1.0);
  glutSwapBuffers();
}

static void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, (double)width / (height > 0 ? height : 1), 1.0, 20.0);
}

static void spin(void) {
  turnY += 2.0f;
  if (turnY >= 360.0f) turnY -= 360.0f;
  glutPostRedisplay();
}

/* What a key and a menu entry both do; the menu's values are the keys. */
static void choose(int what) {
  switch (what) {
    case 'w':
      wire = !wire;
      break;
    case 'l':
      unlit = !unlit;
      break;
    case 'a':
      spinning = !spinning;
      glutIdleFunc(spinning ? spin : NULL);
      break;
    case '1':
    case '2':
    case '3':
    case '4':
      colour = what - '1';
      break;
    case 'r':
      turnX = 20.0f;
      turnY = 30.0f;
      zoom = 1.0f;
      break;
    case 'p':
      probed = 1;
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  choose(key);
}

static void special(int key, int x, int y) {
  (void)x;
  (void)y;
  if (key == GLUT_KEY_LEFT) turnY -= 5.0f;
  if (key == GLUT_KEY_RIGHT) turnY += 5.0f;
  if (key == GLUT_KEY_UP) turnX -= 5.0f;
  if (key == GLUT_KEY_DOWN) turnX += 5.0f;
  glutPostRedisplay();
}

/* Buttons 3 and 4 are the wheel's steps. */
static void mouse(int button, int state, int x, int y) {
  if (button == GLUT_LEFT_BUTTON) {
    dragging = state == GLUT_DOWN;
    lastX = x;
    lastY = y;
  } else if (state == GLUT_DOWN && (button == 3 || button == 4)) {
    zoom *= button == 3 ? 1.1f : 1.0f / 1.1f;
    if (zoom < 0.2f) zoom = 0.2f;
    if (zoom > 3.0f) zoom = 3.0f;
    glutPostRedisplay();
  }
}

static void motion(int x, int y) {
  if (!dragging) return;
  turnY += (float)(x - lastX);
  turnX += (float)(y - lastY);
  lastX = x;
  lastY = y;
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(240, 200);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Teapot");
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_NORMALIZE);
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(special);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);

  const int colourMenu = glutCreateMenu(choose);
  glutAddMenuEntry("Red", '1');
  glutAddMenuEntry("Green", '2');
  glutAddMenuEntry("Blue", '3');
  glutAddMenuEntry("Gold", '4');
  glutCreateMenu(choose);
  glutAddMenuEntry("Wire or solid", 'w');
  glutAddMenuEntry("Lighting", 'l');
  glutAddSubMenu("Colour", colourMenu);
  glutAddMenuEntry("Spin", 'a');
  glutAddMenuEntry("Reset view", 'r');
  glutAttachMenu(GLUT_RIGHT_BUTTON);
  glutMainLoop();
  return 0;
}
