/*
 * shapes.c -- the shapes GLUT draws for you.
 *
 * Nine lit objects on a three by three board: sphere, cube, cone, torus,
 * tetrahedron, octahedron, dodecahedron, icosahedron and the Utah teapot,
 * seen through gluPerspective and gluLookAt.  Space shows one shape at a
 * time, large, and then there is a tenth: a closed can made of GLU
 * quadrics (gluCylinder and two gluDisks).
 *
 *   left drag        turn the objects
 *   middle drag      up: nearer, down: farther
 *   arrow keys       turn them by 10 degrees
 *   w                wire frames / solid shapes
 *   space            the board / one shape at a time
 *   n, p             next / previous shape (one at a time)
 *   r                back to the first view
 *   Escape           quit
 *
 * Build: cc shapes.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <stdlib.h>
#include <GL/glut.h>

#define SHAPES 10      /* the nine of GLUT and the GLU can */
#define BOARD_SHAPES 9 /* the board shows GLUT's own */

static int wire = 0;        /* wire frames instead of solids */
static int board = 1;       /* all nine, or one at a time */
static int current = 0;     /* the one shown alone */
static float turnX = 20.0f; /* the objects' turn, in degrees */
static float turnY = -30.0f;
static float nearer = 0.0f; /* how much nearer the eye is than at first */
static int dragging = -1;   /* the button held, or -1 */
static int lastX, lastY;
static GLUquadricObj *quadric;

/* A colour of its own for each shape, so that they are told apart: sphere,
   cube, cone, torus, tetrahedron, octahedron, dodecahedron, icosahedron,
   teapot and can. */
static const GLfloat colours[SHAPES][4] = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.2f, 1.0f},
                                           {0.3f, 0.4f, 1.0f, 1.0f}, {0.9f, 0.8f, 0.1f, 1.0f},
                                           {0.9f, 0.3f, 0.9f, 1.0f}, {0.1f, 0.8f, 0.8f, 1.0f},
                                           {1.0f, 0.5f, 0.1f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f},
                                           {0.8f, 0.6f, 0.4f, 1.0f}, {0.5f, 0.9f, 0.5f, 1.0f}};

/* The closed can: a GLU cylinder along z with a disk at each end. */
static void drawCan(void) {
  gluQuadricDrawStyle(quadric, wire ? GLU_LINE : GLU_FILL);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -0.5f);
  gluCylinder(quadric, 0.45, 0.45, 1.0, 24, 4);
  /* The bottom disk faces away from the cylinder's inside. */
  glPushMatrix();
  glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  gluDisk(quadric, 0.0, 0.45, 24, 2);
  glPopMatrix();
  glTranslatef(0.0f, 0.0f, 1.0f);
  gluDisk(quadric, 0.0, 0.45, 24, 2);
  glPopMatrix();
}

/* Shape i, about one unit across, centred on the origin. */
static void drawShape(int i) {
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colours[i]);
  glPushMatrix();
  switch (i) {
    case 0:
      if (wire)
        glutWireSphere(0.6, 16, 12);
      else
        glutSolidSphere(0.6, 16, 12);
      break;
    case 1:
      if (wire)
        glutWireCube(0.9);
      else
        glutSolidCube(0.9);
      break;
    case 2:
      glTranslatef(0.0f, 0.0f, -0.5f); /* the cone stands on its base */
      if (wire)
        glutWireCone(0.5, 1.0, 16, 6);
      else
        glutSolidCone(0.5, 1.0, 16, 6);
      break;
    case 3:
      if (wire)
        glutWireTorus(0.15, 0.45, 12, 24);
      else
        glutSolidTorus(0.15, 0.45, 12, 24);
      break;
    case 4:
      glScalef(0.65f, 0.65f, 0.65f); /* its corners lie at a distance of 1 */
      if (wire)
        glutWireTetrahedron();
      else
        glutSolidTetrahedron();
      break;
    case 5:
      glScalef(0.65f, 0.65f, 0.65f);
      if (wire)
        glutWireOctahedron();
      else
        glutSolidOctahedron();
      break;
    case 6:
      glScalef(0.35f, 0.35f, 0.35f); /* and these at sqrt(3) */
      if (wire)
        glutWireDodecahedron();
      else
        glutSolidDodecahedron();
      break;
    case 7:
      glScalef(0.65f, 0.65f, 0.65f);
      if (wire)
        glutWireIcosahedron();
      else
        glutSolidIcosahedron();
      break;
    case 8:
      /* The teapot's faces wind the other way round. */
      glFrontFace(GL_CW);
      if (wire)
        glutWireTeapot(0.45);
      else
        glutSolidTeapot(0.45);
      glFrontFace(GL_CCW);
      break;
    default:
      drawCan();
      break;
  }
  glPopMatrix();
}

static void display(void) {
  double eye;
  int i;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  /* The eye on the z axis, never closer than 1.5 units to the middle. */
  eye = (board ? 10.0 : 3.5) - nearer;
  if (eye < 1.5) eye = 1.5;
  gluLookAt(0.0, 0.0, eye, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);

  /* Wire frames show their own colour, unlit. */
  if (wire)
    glDisable(GL_LIGHTING);
  else
    glEnable(GL_LIGHTING);

  if (board) {
    for (i = 0; i < BOARD_SHAPES; i++) {
      glPushMatrix();
      glTranslatef(2.2f * (i % 3 - 1), 2.2f * (1 - i / 3), 0.0f);
      glRotatef(turnX, 1.0f, 0.0f, 0.0f);
      glRotatef(turnY, 0.0f, 1.0f, 0.0f);
      glColor4fv(colours[i]);
      drawShape(i);
      glPopMatrix();
    }
  } else {
    glRotatef(turnX, 1.0f, 0.0f, 0.0f);
    glRotatef(turnY, 0.0f, 1.0f, 0.0f);
    glColor4fv(colours[current]);
    drawShape(current);
  }
  glutSwapBuffers();
}

static void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, (double)width / (height ? height : 1), 1.0, 30.0);
  glMatrixMode(GL_MODELVIEW);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case 27:
      exit(0);
    case 'w':
      wire = !wire;
      break;
    case ' ':
      board = !board;
      break;
    case 'n':
      current = (current + 1) % SHAPES;
      break;
    case 'p':
      current = (current + SHAPES - 1) % SHAPES;
      break;
    case 'r':
      turnX = 20.0f;
      turnY = -30.0f;
      nearer = 0.0f;
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

static void special(int key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case GLUT_KEY_LEFT:
      turnY -= 10.0f;
      break;
    case GLUT_KEY_RIGHT:
      turnY += 10.0f;
      break;
    case GLUT_KEY_UP:
      turnX -= 10.0f;
      break;
    case GLUT_KEY_DOWN:
      turnX += 10.0f;
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

static void mouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON && button != GLUT_MIDDLE_BUTTON) return;
  if (state == GLUT_DOWN) {
    dragging = button;
    lastX = x;
    lastY = y;
  } else if (button == dragging) {
    dragging = -1;
  }
}

/* A pixel of left drag turns the objects by a degree; a pixel of middle
   drag moves the eye by a fiftieth of a unit, up to 10 units farther. */
static void motion(int x, int y) {
  if (dragging == GLUT_LEFT_BUTTON) {
    turnY += (float)(x - lastX);
    turnX += (float)(y - lastY);
  } else if (dragging == GLUT_MIDDLE_BUTTON) {
    nearer += (float)(lastY - y) / 50.0f;
    if (nearer > 8.5f) nearer = 8.5f;
    if (nearer < -10.0f) nearer = -10.0f;
  } else {
    return;
  }
  lastX = x;
  lastY = y;
  glutPostRedisplay();
}

static void init(void) {
  static const GLfloat position[] = {3.0f, 4.0f, 6.0f, 0.0f};
  static const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
  static const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};

  glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  /* The shapes are scaled: keep their normals of unit length. */
  glEnable(GL_NORMALIZE);

  quadric = gluNewQuadric();
  gluQuadricNormals(quadric, GLU_SMOOTH);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowSize(300, 300);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Shapes");
  init();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(special);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutMainLoop();
  return 0;
}
