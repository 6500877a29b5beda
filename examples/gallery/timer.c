/*
 * timer.c -- timers, the pointer, the wheel and the window's edge.
 *
 * A dial whose hand turns three degrees at each tick of a timer.  The
 * ticks come in runs of thirty: one when the program starts and one more
 * for each press of space, and each run ends by itself, so the hand always
 * comes to rest at a place that depends only on how many runs there were
 * (glutTimerFunc calls back once: the tick asks for the next one until the
 * run is over).
 *
 * A small cross follows the pointer while no button is held
 * (glutPassiveMotionFunc); the mouse wheel zooms the dial in and out
 * (glutMouseWheelFunc, freeglut's, or buttons 3 and 4 for a GLUT that has
 * no wheel callback); the rim of the dial is green while the pointer is in
 * the window and grey while it is out (glutEntryFunc).
 *
 *   space        thirty more ticks
 *   wheel        zoom
 *   Escape       quit
 *
 * Build: cc timer.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <GL/freeglut.h>

#define PI 3.14159265358979323846
#define RUN 30     /* ticks in a run */
#define TICK_MS 20 /* milliseconds between ticks */

static int ticks = 0;                  /* ticks so far: the hand is at 3 degrees each */
static int remaining = 0;              /* ticks still to come in this run */
static int zoom = 0;                   /* wheel steps: the dial is 1.15^zoom as large */
static int inside = 0;                 /* the pointer is in the window */
static int markerX = -1, markerY = -1; /* the cross, once the pointer has moved */
static int width = 250, height = 250;

static void tick(int value) {
  (void)value;
  ticks++;
  remaining--;
  if (remaining > 0) glutTimerFunc(TICK_MS, tick, 0);
  glutPostRedisplay();
}

/* Thirty more ticks; a run that is going on is only made longer. */
static void startRun(void) {
  if (remaining == 0) glutTimerFunc(TICK_MS, tick, 0);
  remaining += RUN;
}

static void text(float x, float y, const char *s) {
  glRasterPos2f(x, y);
  while (*s) glutBitmapCharacter(GLUT_BITMAP_8_BY_13, *s++);
}

static void display(void) {
  float scale = (float)pow(1.15, zoom);
  float hand = (float)(90.0 - 3.0 * ticks); /* degrees, from the right, anticlockwise */
  char line[64];
  int i;

  glClear(GL_COLOR_BUFFER_BIT);

  /* The dial, in units of half the window. */
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glScalef(scale, scale, 1.0f);

  /* Its face and rim. */
  glColor3f(0.15f, 0.15f, 0.25f);
  glBegin(GL_POLYGON);
  for (i = 0; i < 60; i++) glVertex2d(0.7 * cos(i * PI / 30), 0.7 * sin(i * PI / 30));
  glEnd();
  if (inside)
    glColor3f(0.2f, 0.9f, 0.3f);
  else
    glColor3f(0.5f, 0.5f, 0.5f);
  glLineWidth(3.0f);
  glBegin(GL_LINE_LOOP);
  for (i = 0; i < 60; i++) glVertex2d(0.72 * cos(i * PI / 30), 0.72 * sin(i * PI / 30));
  glEnd();
  glLineWidth(1.0f);

  /* Twelve marks. */
  glColor3f(0.8f, 0.8f, 0.9f);
  glBegin(GL_LINES);
  for (i = 0; i < 12; i++) {
    glVertex2d(0.6 * cos(i * PI / 6), 0.6 * sin(i * PI / 6));
    glVertex2d(0.68 * cos(i * PI / 6), 0.68 * sin(i * PI / 6));
  }
  glEnd();

  /* The hand, a long thin triangle. */
  glPushMatrix();
  glRotatef(hand, 0.0f, 0.0f, 1.0f);
  glColor3f(1.0f, 0.6f, 0.1f);
  glBegin(GL_TRIANGLES);
  glVertex2f(0.62f, 0.0f);
  glVertex2f(-0.1f, 0.05f);
  glVertex2f(-0.1f, -0.05f);
  glEnd();
  glPopMatrix();

  /* The rest in window pixels, y down as the pointer's. */
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0.0, width, height, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  glColor3f(1.0f, 1.0f, 1.0f);
  snprintf(line, sizeof line, "ticks %d%s", ticks, remaining ? " ..." : "");
  text(6.0f, height - 8.0f, line);
  snprintf(line, sizeof line, "zoom %+d", zoom);
  text(width - 70.0f, height - 8.0f, line);

  if (markerX >= 0) {
    glColor3f(1.0f, 0.2f, 0.2f);
    glBegin(GL_LINES);
    glVertex2i(markerX - 8, markerY);
    glVertex2i(markerX + 9, markerY);
    glVertex2i(markerX, markerY - 8);
    glVertex2i(markerX, markerY + 9);
    glEnd();
  }
  glutSwapBuffers();
}

static void reshape(int w, int h) {
  width = w;
  height = h;
  glViewport(0, 0, w, h);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 27) exit(0);
  if (key == ' ') startRun();
}

static void passive(int x, int y) {
  markerX = x;
  markerY = y;
  glutPostRedisplay();
}

/* One step of the wheel, up (direction 1) zooming in. */
static void wheel(int which, int direction, int x, int y) {
  (void)which;
  (void)x;
  (void)y;
  zoom += direction > 0 ? 1 : -1;
  if (zoom > 6) zoom = 6;
  if (zoom < -6) zoom = -6;
  glutPostRedisplay();
}

/* Without a wheel callback, GLUT reports the wheel as buttons 3 and 4. */
static void mouse(int button, int state, int x, int y) {
  if (state == GLUT_DOWN && (button == 3 || button == 4)) wheel(0, button == 3 ? 1 : -1, x, y);
}

static void entry(int state) {
  inside = state == GLUT_ENTERED;
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Timer");
  glClearColor(0.05f, 0.05f, 0.08f, 1.0f);
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutPassiveMotionFunc(passive);
  glutMouseFunc(mouse);
  glutMouseWheelFunc(wheel);
  glutEntryFunc(entry);
  startRun();
  glutMainLoop();
  return 0;
}
