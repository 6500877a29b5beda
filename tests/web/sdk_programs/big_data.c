/*
 * big_data.c -- a program whose static data is larger than emcc's first
 * 16 MiB of memory: a table of 40 MiB, zero at the start as C promises,
 * filled at run time with a pattern, of which the window shows a corner
 * from the table's far end (glDrawPixels), framed by a band whose colour
 * says whether the table was all zero at the start (green) or not (red).
 * Escape quits.
 *
 * Build: cc big_data.c $(pkg-config --cflags --libs glut gl)
 */
#include <GL/glut.h>
#include <stdlib.h>

#define WIDTH 2048
#define ROWS 5120 /* 2048 x 5120 RGBA: 40 MiB */
#define SHOWN 200

static unsigned char table[ROWS][WIDTH][4];
static int zeroAtStart = 1;

static void fill(void) {
  int x, y;
  for (y = 0; y < ROWS; y++)
    for (x = 0; x < WIDTH; x++) {
      unsigned char *p = table[y][x];
      if (p[0] | p[1] | p[2] | p[3]) zeroAtStart = 0;
      p[0] = (unsigned char)(x ^ y);
      p[1] = (unsigned char)(y / 20);
      p[2] = (unsigned char)((x * 3 + y) / 16);
      p[3] = 255;
    }
}

static void display(void) {
  glClearColor(zeroAtStart ? 0.0f : 1.0f, zeroAtStart ? 0.8f : 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, WIDTH);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, ROWS - SHOWN);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, WIDTH - SHOWN);
  glRasterPos2i(-1, -1);
  glBitmap(0, 0, 0.0f, 0.0f, 25.0f, 25.0f, NULL);
  glDrawPixels(SHOWN, SHOWN, GL_RGBA, GL_UNSIGNED_BYTE, table);
  glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 27) exit(0);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Big");
  fill();
  glutDisplayFunc(display);
  glutKeyboardFunc(keyboard);
  glutMainLoop();
  return 0;
}
