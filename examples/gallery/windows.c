/*
 * windows.c -- several windows, each with its own callbacks and state.
 *
 * "Windows" shows a square that can be turned; a sub-window in its corner
 * is a gauge of the square's turn, drawn in the square's colour on a
 * ground of its own.  "Palette", a second top-level window, offers four
 * colours for the square.  Each window has its own display callback and
 * its own OpenGL context; a window that changes what another shows asks
 * for that one to be drawn again with glutPostWindowRedisplay, and one
 * that changes another's place or size makes it the current window first
 * with glutSetWindow.
 *
 * In Windows:
 *   Left, Right  turn the square by 15 degrees
 *   m            move the gauge to the next corner (glutPositionWindow)
 *   g            make the gauge larger or smaller (glutReshapeWindow)
 * In the gauge:
 *   left click   its next ground colour (with SHIFT, the one before)
 * In Palette:
 *   left click   the colour clicked on
 *   1 to 4       the first to the fourth colour
 *   t            turn the square by 15 degrees
 * Escape quits from any window.
 *
 * Build: cc windows.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <stdlib.h>
#include <GL/glut.h>

#define MAIN_SIZE 240
#define GAUGE_MARGIN 10

static int mainWindow, gaugeWindow, paletteWindow;

/* The square's state, shared by all three windows. */
static int angle = 0;  /* degrees */
static int colour = 0; /* one of the palette's */
static const GLfloat colours[4][3] = {
    {0.9f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.3f, 0.4f, 1.0f}, {1.0f, 0.85f, 0.1f}};

/* The gauge's own state. */
static int corner = 0; /* top left, top right, bottom right, bottom left */
static int large = 0;  /* 100 pixels square instead of 70 */
static int ground = 0; /* its background, one of three */
static const GLfloat grounds[3][3] = {
    {0.85f, 0.85f, 0.85f}, {0.2f, 0.2f, 0.3f}, {0.5f, 0.35f, 0.6f}};

static int gaugeSize(void) {
  return large ? 100 : 70;
}

/* Puts the gauge in its corner at its size: it must be the current window. */
static void placeGauge(void) {
  int size = gaugeSize();
  int right = corner == 1 || corner == 2, bottom = corner >= 2;
  glutPositionWindow(right ? MAIN_SIZE - GAUGE_MARGIN - size : GAUGE_MARGIN,
                     bottom ? MAIN_SIZE - GAUGE_MARGIN - size : GAUGE_MARGIN);
  glutReshapeWindow(size, size);
}

static void quitOnEscape(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 27) exit(0);
}

/* Each window lays itself out from -1 to 1 both ways. */
static void reshape(int w, int h) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

/* --- Windows: the square ------------------------------------------------ */

static void mainDisplay(void) {
  glClear(GL_COLOR_BUFFER_BIT);
  glPushMatrix();
  glRotatef((float)angle, 0.0f, 0.0f, 1.0f);
  glColor3fv(colours[colour]);
  glRectf(-0.45f, -0.45f, 0.45f, 0.45f);
  /* A white corner shows the turn. */
  glColor3f(1.0f, 1.0f, 1.0f);
  glRectf(0.25f, 0.25f, 0.45f, 0.45f);
  glPopMatrix();
  glutSwapBuffers();
}

static void turn(int degrees) {
  angle = (angle + degrees + 360) % 360;
  glutPostWindowRedisplay(mainWindow);
  glutPostWindowRedisplay(gaugeWindow);
}

static void mainKeyboard(unsigned char key, int x, int y) {
  switch (key) {
    case 'm':
      corner = (corner + 1) % 4;
      break;
    case 'g':
      large = !large;
      break;
    default:
      quitOnEscape(key, x, y);
      return;
  }
  /* The gauge is moved as the current window, and drawn again at its new
     size; then Windows is the current window again, and is drawn again
     where the gauge was. */
  glutSetWindow(gaugeWindow);
  placeGauge();
  glutPostRedisplay();
  glutSetWindow(mainWindow);
  glutPostRedisplay();
}

static void mainSpecial(int key, int x, int y) {
  (void)x;
  (void)y;
  if (key == GLUT_KEY_LEFT) turn(15);
  if (key == GLUT_KEY_RIGHT) turn(-15);
}

/* --- The gauge: a sub-window of Windows ----------------------------------- */

static void gaugeDisplay(void) {
  glClearColor(grounds[ground][0], grounds[ground][1], grounds[ground][2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  /* A needle at the square's turn, from the right, anticlockwise. */
  glPushMatrix();
  glRotatef((float)angle, 0.0f, 0.0f, 1.0f);
  glColor3fv(colours[colour]);
  glBegin(GL_TRIANGLES);
  glVertex2f(0.85f, 0.0f);
  glVertex2f(-0.2f, 0.15f);
  glVertex2f(-0.2f, -0.15f);
  glEnd();
  glPopMatrix();
  /* A black frame. */
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINE_LOOP);
  glVertex2f(-0.97f, -0.97f);
  glVertex2f(0.97f, -0.97f);
  glVertex2f(0.97f, 0.97f);
  glVertex2f(-0.97f, 0.97f);
  glEnd();
  glutSwapBuffers();
}

static void gaugeMouse(int button, int state, int x, int y) {
  (void)x;
  (void)y;
  if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
    /* SHIFT steps back through the grounds. */
    ground = (ground + (glutGetModifiers() & GLUT_ACTIVE_SHIFT ? 2 : 1)) % 3;
    glutPostRedisplay(); /* the current window: the gauge */
  }
}

/* --- Palette: four colours -------------------------------------------------- */

static void paletteDisplay(void) {
  int i;

  glClear(GL_COLOR_BUFFER_BIT);
  for (i = 0; i < 4; i++) {
    float x = i % 2 ? 0.05f : -0.95f, y = i < 2 ? 0.05f : -0.95f;
    glColor3fv(colours[i]);
    glRectf(x, y, x + 0.9f, y + 0.9f);
    if (i == colour) { /* the chosen one is framed in white */
      glColor3f(1.0f, 1.0f, 1.0f);
      glLineWidth(3.0f);
      glBegin(GL_LINE_LOOP);
      glVertex2f(x + 0.04f, y + 0.04f);
      glVertex2f(x + 0.86f, y + 0.04f);
      glVertex2f(x + 0.86f, y + 0.86f);
      glVertex2f(x + 0.04f, y + 0.86f);
      glEnd();
      glLineWidth(1.0f);
    }
  }
  glutSwapBuffers();
}

static void choose(int which) {
  colour = which;
  glutPostWindowRedisplay(paletteWindow);
  glutPostWindowRedisplay(mainWindow);
  glutPostWindowRedisplay(gaugeWindow);
}

static void paletteMouse(int button, int state, int x, int y) {
  int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) choose((x >= w / 2) + 2 * (y >= h / 2));
}

static void paletteKeyboard(unsigned char key, int x, int y) {
  if (key >= '1' && key <= '4')
    choose(key - '1');
  else if (key == 't')
    turn(15);
  else
    quitOnEscape(key, x, y);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);

  glutInitWindowSize(MAIN_SIZE, MAIN_SIZE);
  glutInitWindowPosition(40, 40);
  mainWindow = glutCreateWindow("Windows");
  glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
  glutDisplayFunc(mainDisplay);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(mainKeyboard);
  glutSpecialFunc(mainSpecial);

  gaugeWindow =
      glutCreateSubWindow(mainWindow, GAUGE_MARGIN, GAUGE_MARGIN, gaugeSize(), gaugeSize());
  glutDisplayFunc(gaugeDisplay);
  glutReshapeFunc(reshape);
  glutMouseFunc(gaugeMouse);
  glutKeyboardFunc(quitOnEscape);

  glutInitWindowSize(160, 160);
  glutInitWindowPosition(320, 40);
  paletteWindow = glutCreateWindow("Palette");
  glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
  glutDisplayFunc(paletteDisplay);
  glutReshapeFunc(reshape);
  glutMouseFunc(paletteMouse);
  glutKeyboardFunc(paletteKeyboard);

  glutMainLoop();
  return 0;
}
