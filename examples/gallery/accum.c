/*
 * accum.c -- antialiasing and depth of field with the accumulation buffer.
 *
 * The scene, five lit objects at different depths, is drawn several times,
 * each time with the projection moved by a fraction of a pixel, and the
 * passes are averaged in the accumulation buffer: the edges come out
 * smooth.  With depth of field on, the eye also moves a little on a circle
 * round its place, always looking at the same point of the middle object:
 * that object stays sharp, those before and behind it blur.
 *
 * The window is single-buffered: the average is returned into the front
 * buffer, and glFlush ends the frame.
 *
 *   + / -     more / fewer passes (1, 4, 9 or 16: a 1x1 to 4x4 grid of
 *             places inside a pixel)
 *   d         depth of field on / off
 *   Escape    quit
 *
 * Build: cc accum.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <GL/glut.h>

#define PI 3.14159265358979323846

static int grid = 2; /* passes = grid * grid */
static int depthOfField = 0;
static int width = 250, height = 250;

/*
 * A perspective projection like gluPerspective's, moved by (pixdx, pixdy)
 * pixels on the screen, and seen from an eye moved by (eyedx, eyedy) in the
 * plane at distance focus, which stays where it was: what lies there stays
 * put from pass to pass.  (As in the OpenGL Programming Guide.)
 */
static void accPerspective(double fovy, double aspect, double zNear, double zFar, double pixdx,
                           double pixdy, double eyedx, double eyedy, double focus) {
  double top = zNear * tan(fovy * PI / 360.0), bottom = -top;
  double right = top * aspect, left = -right;
  double xwsize = right - left, ywsize = top - bottom;
  double dx = -(pixdx * xwsize / width + eyedx * zNear / focus);
  double dy = -(pixdy * ywsize / height + eyedy * zNear / focus);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(left + dx, right + dx, bottom + dy, top + dy, zNear, zFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(-eyedx, -eyedy, 0.0);
}

static void material(float r, float g, float b) {
  const GLfloat diffuse[] = {r, g, b, 1.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, diffuse);
}

/* Five objects on a diagonal, from near on the left to far on the right;
   the sphere in the middle is where the eye looks, at a distance of 7. */
static void scene(void) {
  glPushMatrix();
  glTranslatef(-0.85f, -0.6f, -4.0f);
  glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
  material(0.9f, 0.3f, 0.2f);
  glutSolidTorus(0.18, 0.42, 16, 32);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(-1.2f, 0.9f, -6.0f);
  glRotatef(35.0f, 1.0f, 1.0f, 0.0f);
  material(0.3f, 0.8f, 0.3f);
  glutSolidCube(0.8);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(0.1f, -0.1f, -7.0f);
  material(0.3f, 0.5f, 1.0f);
  glutSolidSphere(0.7, 24, 16);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(1.6f, 1.1f, -9.5f);
  glRotatef(20.0f, 0.0f, 1.0f, 1.0f);
  material(1.0f, 0.9f, 0.2f);
  glutSolidOctahedron();
  glPopMatrix();

  glPushMatrix();
  glTranslatef(2.5f, -1.2f, -11.5f);
  material(0.9f, 0.4f, 0.9f);
  glutSolidIcosahedron();
  glPopMatrix();
}

/* A line of text at (x, y) in pixels, from the bottom left. */
static void label(int x, int y, const char *s) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0.0, width, 0.0, height);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glColor3f(1.0f, 1.0f, 1.0f);
  glRasterPos2i(x, y);
  while (*s) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, *s++);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
}

static void display(void) {
  int passes = grid * grid, i;
  char text[64];

  glClear(GL_ACCUM_BUFFER_BIT);
  for (i = 0; i < passes; i++) {
    /* The i-th place of a grid x grid lattice inside the pixel. */
    double pixdx = ((i % grid) + 0.5) / grid - 0.5;
    double pixdy = ((i / grid) + 0.5) / grid - 0.5;
    double eyedx = 0.0, eyedy = 0.0;
    if (depthOfField && passes > 1) {
      /* The eye's places: evenly round a circle of radius 0.12. */
      eyedx = 0.12 * cos(2.0 * PI * i / passes);
      eyedy = 0.12 * sin(2.0 * PI * i / passes);
    }
    accPerspective(40.0, (double)width / height, 1.0, 20.0, pixdx, pixdy, eyedx, eyedy, 7.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene();
    glAccum(GL_ACCUM, 1.0f / passes);
  }
  glAccum(GL_RETURN, 1.0f);

  snprintf(text, sizeof text, "%d pass%s%s", passes, passes == 1 ? "" : "es",
           depthOfField ? ", depth of field" : "");
  label(8, 8, text);
  glFlush();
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
    case '+':
      if (grid < 4) grid++;
      break;
    case '-':
      if (grid > 1) grid--;
      break;
    case 'd':
      depthOfField = !depthOfField;
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

static void init(void) {
  static const GLfloat position[] = {0.0f, 3.0f, 3.0f, 0.0f};
  static const GLfloat ambient[] = {0.15f, 0.15f, 0.15f, 1.0f};
  static const GLfloat specular[] = {0.6f, 0.6f, 0.6f, 1.0f};

  glClearColor(0.05f, 0.05f, 0.1f, 1.0f);
  glClearAccum(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT, GL_SHININESS, 40.0f);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB | GLUT_DEPTH | GLUT_ACCUM);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Accum");
  init();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMainLoop();
  return 0;
}
