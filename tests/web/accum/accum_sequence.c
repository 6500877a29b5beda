/*
 * accum_sequence.c -- the accumulation buffer's operations on flat colours,
 * for comparing the page with Linux pixel for pixel.
 *
 * Four bands side by side, each with a picture pair of its own: the first
 * picture is cleared into the band, the second drawn as a rectangle over
 * it.  A pixel of every band is then the same operations on the band's two
 * colours, with no edge for two rasterizers to put apart.
 *
 *   start   GL_LOAD 0.5 of the first picture, GL_ACCUM 0.5 of the second,
 *           GL_RETURN 1.0
 *   m       GL_LOAD 1.0 of the first picture, GL_MULT 0.5, GL_ADD 0.25,
 *           GL_ACCUM 0.25 of the second, GL_RETURN 1.0; again: the start
 *   s       the pictures drawn with GL_FRAMEBUFFER_SRGB on, or off again
 *   Escape  quit
 *
 * The window is single-buffered: the result is returned into the front
 * buffer and glFlush ends the frame.
 *
 * Build: cc accum_sequence.c $(pkg-config --cflags --libs glut gl)
 */
#include <stdlib.h>
#include <GL/glut.h>
#include <GL/glext.h>

enum { BANDS = 4, BAND_WIDTH = 40, HEIGHT = 60 };

/* Each band's first and second picture, in colours that are whole steps of
 * an 8-bit channel (51 / 255 is 0.2), which every rasterizer stores alike:
 * halfway values such as 0.5 round to 127 on one and 128 on another. */
static const GLfloat pictures[BANDS][2][3] = {
    {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},  /* white, then black */
    {{1.0f, 0.4f, 0.0f}, {0.0f, 0.2f, 1.0f}},  /* orange, then blue */
    {{0.6f, 0.6f, 0.6f}, {1.0f, 1.0f, 1.0f}},  /* grey, then white */
    {{0.2f, 0.6f, 0.8f}, {0.2f, 0.6f, 0.8f}}}; /* the same twice */

static int scaled = 0; /* the second sequence: GL_MULT and GL_ADD */
static int srgb = 0;   /* the pictures drawn through GL_FRAMEBUFFER_SRGB */

static void drawPicture(int which) {
  int band;
  if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
  for (band = 0; band < BANDS; band++) {
    const GLfloat *colour = pictures[band][which];
    if (which == 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(band * BAND_WIDTH, 0, BAND_WIDTH, HEIGHT);
      glClearColor(colour[0], colour[1], colour[2], 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    } else {
      glColor3fv(colour);
      glRecti(band * BAND_WIDTH, 0, (band + 1) * BAND_WIDTH, HEIGHT);
    }
  }
  if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);
}

static void display(void) {
  drawPicture(0);
  if (scaled) {
    glAccum(GL_LOAD, 1.0f);
    glAccum(GL_MULT, 0.5f);
    glAccum(GL_ADD, 0.25f);
    drawPicture(1);
    glAccum(GL_ACCUM, 0.25f);
  } else {
    glAccum(GL_LOAD, 0.5f);
    drawPicture(1);
    glAccum(GL_ACCUM, 0.5f);
  }
  glAccum(GL_RETURN, 1.0f);
  glFlush();
}

static void reshape(int w, int h) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case 27:
      exit(0);
    case 'm':
      scaled = !scaled;
      break;
    case 's':
      srgb = !srgb;
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB | GLUT_ACCUM);
  glutInitWindowSize(BANDS * BAND_WIDTH, HEIGHT);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Sequence");
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMainLoop();
  return 0;
}
