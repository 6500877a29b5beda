/*
 * stencil.c -- drawing through a stencil mask.
 *
 * Each frame first draws a mask into the stencil buffer only (a diamond, a
 * disc made with gluDisk, or three bars), then draws one scene where the
 * stencil is set, a lit sphere in front of a grid, and another where it is
 * not, tori.  The mask can be dragged about.
 *
 *   m           the next mask
 *   i           swap the scenes inside and outside the mask
 *   o           the outside scene on / off (nothing is drawn there)
 *   left drag   move the mask
 *   Escape      quit
 *
 * Build: cc stencil.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <stdlib.h>
#include <GL/glut.h>

#define MASKS 3

static int mask = 0;                 /* diamond, disc or bars */
static int inverted = 0;             /* the sphere outside, the tori inside */
static int outside = 1;              /* draw the scene outside the mask */
static int maskX = 125, maskY = 125; /* the mask's centre, pixels from the top left */
static int dragging = 0, lastX, lastY;
static int width = 250, height = 250;
static GLUquadricObj *quadric;

/* The mask, in window pixels with y up, centred on (maskX, maskY). */
static void drawMask(void) {
  int i;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0.0, width, 0.0, height);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef((float)maskX, (float)(height - maskY), 0.0f);
  switch (mask) {
    case 0:
      glBegin(GL_QUADS);
      glVertex2f(-70.0f, 0.0f);
      glVertex2f(0.0f, -70.0f);
      glVertex2f(70.0f, 0.0f);
      glVertex2f(0.0f, 70.0f);
      glEnd();
      break;
    case 1:
      gluDisk(quadric, 0.0, 65.0, 48, 1);
      break;
    default:
      for (i = -1; i <= 1; i++) glRecti(-90, i * 40 - 12, 90, i * 40 + 12);
      break;
  }
}

static void material(float r, float g, float b) {
  const GLfloat diffuse[] = {r, g, b, 1.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, diffuse);
}

/* A blue sphere before a white grid. */
static void sphereScene(void) {
  int i;

  glDisable(GL_LIGHTING);
  glColor3f(0.9f, 0.9f, 0.9f);
  glBegin(GL_LINES);
  for (i = -5; i <= 5; i++) {
    glVertex3f(i * 0.5f, -2.5f, -1.5f);
    glVertex3f(i * 0.5f, 2.5f, -1.5f);
    glVertex3f(-2.5f, i * 0.5f, -1.5f);
    glVertex3f(2.5f, i * 0.5f, -1.5f);
  }
  glEnd();
  glEnable(GL_LIGHTING);
  material(0.2f, 0.4f, 1.0f);
  glutSolidSphere(0.9, 32, 24);
}

/* Yellow tori, one in the middle and six round it, on a dark red ground. */
static void toriScene(void) {
  int i;

  glDisable(GL_LIGHTING);
  glColor3f(0.35f, 0.05f, 0.05f);
  glRectf(-3.0f, -3.0f, 3.0f, 3.0f);
  glEnable(GL_LIGHTING);
  material(1.0f, 0.85f, 0.1f);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, 0.5f);
  glRotatef(-30.0f, 1.0f, 0.0f, 0.0f);
  glutSolidTorus(0.15, 0.45, 12, 32);
  glPopMatrix();
  for (i = 0; i < 6; i++) {
    glPushMatrix();
    glRotatef(60.0f * i, 0.0f, 0.0f, 1.0f);
    glTranslatef(1.2f, 0.0f, 0.5f);
    glRotatef(70.0f, 0.0f, 1.0f, 0.0f);
    glutSolidTorus(0.12, 0.35, 12, 24);
    glPopMatrix();
  }
}

static void display(void) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  /* 1 in the stencil wherever the mask covers, nothing in the colours. */
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
  drawMask();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);

  /* The scenes, in perspective. */
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, (double)width / height, 1.0, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);

  glStencilFunc(GL_EQUAL, 1, 1);
  if (inverted)
    toriScene();
  else
    sphereScene();
  if (outside) {
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    if (inverted)
      sphereScene();
    else
      toriScene();
  }
  glutSwapBuffers();
}

static void reshape(int w, int h) {
  width = w;
  height = h ? h : 1;
  glViewport(0, 0, w, h);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case 27:
      exit(0);
    case 'm':
      mask = (mask + 1) % MASKS;
      break;
    case 'i':
      inverted = !inverted;
      break;
    case 'o':
      outside = !outside;
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

static void mouse(int button, int state, int x, int y) {
  if (button == GLUT_LEFT_BUTTON) {
    dragging = state == GLUT_DOWN;
    lastX = x;
    lastY = y;
  }
}

static void motion(int x, int y) {
  if (!dragging) return;
  maskX += x - lastX;
  maskY += y - lastY;
  lastX = x;
  lastY = y;
  glutPostRedisplay();
}

static void init(void) {
  static const GLfloat position[] = {2.0f, 3.0f, 4.0f, 0.0f};

  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearStencil(0);
  glEnable(GL_STENCIL_TEST);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  quadric = gluNewQuadric();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH | GLUT_STENCIL);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Stencil");
  init();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutMainLoop();
  return 0;
}
