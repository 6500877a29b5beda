/*
 * text.c -- every font GLUT has.
 *
 * The seven bitmap fonts, each line written in its own font and centred
 * with glutBitmapLength; the two stroke fonts, centred with the widths
 * that glutStrokeWidth gives; and at the bottom a line that you type, in a
 * bitmap font with a caret placed with glutBitmapWidth, and again in the
 * stroke font, shrunk to fit the window.  The window is laid out in pixels
 * with gluOrtho2D.
 *
 *   printable keys   add to the typed line
 *   Backspace        removes its last character
 *   Enter            empties it
 *   Escape           quit
 *
 * Build: cc text.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <stdlib.h>
#include <string.h>
#include <GL/glut.h>

/* The bitmap fonts, with the height of their capitals in pixels: GLUT 3.7
   has no call that tells it. */
static struct {
  void *font;
  const char *label;
  int height;
} bitmaps[] = {
    {GLUT_BITMAP_8_BY_13, "8 by 13: fixed", 13},
    {GLUT_BITMAP_9_BY_15, "9 by 15: fixed", 15},
    {GLUT_BITMAP_TIMES_ROMAN_10, "Times Roman 10", 10},
    {GLUT_BITMAP_TIMES_ROMAN_24, "Times Roman 24", 24},
    {GLUT_BITMAP_HELVETICA_10, "Helvetica 10", 10},
    {GLUT_BITMAP_HELVETICA_12, "Helvetica 12", 12},
    {GLUT_BITMAP_HELVETICA_18, "Helvetica 18", 18},
};
#define BITMAPS (int)(sizeof bitmaps / sizeof bitmaps[0])

#define MAX_TYPED 60
static char typed[MAX_TYPED + 1]; /* the typed line */
static int width = 300, height = 300;

/* A string's width in a stroke font, in the font's own units. */
static float strokeWidth(void *font, const char *s) {
  float w = 0.0f;
  while (*s) w += (float)glutStrokeWidth(font, *s++);
  return w;
}

/* A string in a bitmap font, its left end at (x, y). */
static void bitmapText(void *font, int x, int y, const char *s) {
  glRasterPos2i(x, y);
  while (*s) glutBitmapCharacter(font, *s++);
}

/* A string in a stroke font, centred on x with its base line at y, scaled
   down from the font's 119.05 units of capital height. */
static void strokeText(void *font, float scale, int x, int y, const char *s) {
  glPushMatrix();
  glTranslatef(x - strokeWidth(font, s) * scale / 2.0f, (float)y, 0.0f);
  glScalef(scale, scale, 1.0f);
  while (*s) glutStrokeCharacter(font, *s++);
  glPopMatrix();
}

static void display(void) {
  const char *shown = typed;
  int i, y = height, room, caret;
  float scale;

  glClear(GL_COLOR_BUFFER_BIT);

  /* The bitmap fonts from the top, one under the other. */
  for (i = 0; i < BITMAPS; i++) {
    y -= bitmaps[i].height + 6;
    glColor3f(1.0f, 1.0f - 0.1f * i, 0.4f + 0.08f * i);
    bitmapText(
        bitmaps[i].font,
        (width - glutBitmapLength(bitmaps[i].font, (const unsigned char *)bitmaps[i].label)) / 2, y,
        bitmaps[i].label);
  }

  /* The two stroke fonts. */
  glColor3f(0.5f, 0.9f, 1.0f);
  y -= 36;
  strokeText(GLUT_STROKE_ROMAN, 0.25f, width / 2, y, "Stroke Roman");
  glColor3f(0.6f, 1.0f, 0.6f);
  y -= 30;
  strokeText(GLUT_STROKE_MONO_ROMAN, 0.16f, width / 2, y, "Mono Roman");

  /* A rule above the typed line. */
  glColor3f(0.4f, 0.4f, 0.5f);
  glBegin(GL_LINES);
  glVertex2i(6, 56);
  glVertex2i(width - 6, 56);
  glEnd();

  /* The typed line in the stroke font, shrunk when it is too wide. */
  glColor3f(1.0f, 0.7f, 0.3f);
  scale = 0.18f;
  if (strokeWidth(GLUT_STROKE_ROMAN, typed) * scale > width - 12)
    scale = (width - 12) / strokeWidth(GLUT_STROKE_ROMAN, typed);
  strokeText(GLUT_STROKE_ROMAN, scale, width / 2, 32, typed);

  /* And in a bitmap font after a prompt: only as much of its end as fits,
     found by adding up the widths of its characters. */
  room = width - 12 - glutBitmapLength(GLUT_BITMAP_9_BY_15, (const unsigned char *)"> ") -
         glutBitmapWidth(GLUT_BITMAP_9_BY_15, '_');
  while (glutBitmapLength(GLUT_BITMAP_9_BY_15, (const unsigned char *)shown) > room) shown++;
  glColor3f(1.0f, 1.0f, 1.0f);
  bitmapText(GLUT_BITMAP_9_BY_15, 6, 10, "> ");
  bitmapText(GLUT_BITMAP_9_BY_15,
             6 + glutBitmapLength(GLUT_BITMAP_9_BY_15, (const unsigned char *)"> "), 10, shown);
  /* The caret, a block after the last character. */
  caret = 6 + glutBitmapLength(GLUT_BITMAP_9_BY_15, (const unsigned char *)"> ") +
          glutBitmapLength(GLUT_BITMAP_9_BY_15, (const unsigned char *)shown);
  glColor3f(0.3f, 0.8f, 0.3f);
  glRecti(caret + 1, 8, caret + glutBitmapWidth(GLUT_BITMAP_9_BY_15, '_') - 1, 22);

  glutSwapBuffers();
}

static void reshape(int w, int h) {
  width = w;
  height = h;
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0.0, w, 0.0, h);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

static void keyboard(unsigned char key, int x, int y) {
  size_t length = strlen(typed);

  (void)x;
  (void)y;
  if (key == 27) exit(0);
  if (key == 8 || key == 127) { /* Backspace, Delete */
    if (length > 0) typed[length - 1] = '\0';
  } else if (key == '\r' || key == '\n') {
    typed[0] = '\0';
  } else if (key >= 32 && key < 127 && length < MAX_TYPED) {
    typed[length] = (char)key;
    typed[length + 1] = '\0';
  } else {
    return;
  }
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(300, 300);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Text");
  glClearColor(0.12f, 0.12f, 0.16f, 1.0f);
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMainLoop();
  return 0;
}
