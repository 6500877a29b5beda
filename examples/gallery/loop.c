/*
 * loop.c -- a program that runs the loop itself.
 *
 * A board of 8 x 8 cells with a cursor: the arrows move the cursor and
 * space paints the cell under it.  The program goes through two loops:
 *
 *   1. its own: glutMainLoopEvent in a while loop of its own, which draws
 *      the board itself whenever something changed (the display callback
 *      only notes that the window needs it); n goes on to the second loop;
 *   2. freeglut's: glutMainLoop, the board drawn by the display callback,
 *      with GLUT_ACTION_CONTINUE_EXECUTION; Escape calls glutLeaveMainLoop,
 *      glutMainLoop returns (the window closed), and main goes on: it
 *      prints how many cells were painted and ends with that number as its
 *      exit status.
 *
 * The painted cells take the colour of the loop they are drawn in: red in
 * the program's own, green in freeglut's.  Escape in the first loop ends
 * the program at once, with status 0.
 *
 * Build: cc loop.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <stdio.h>
#include <stdlib.h>
#include <GL/freeglut.h>

enum { SIDE = 8 }; /* cells a side */

static int painted[SIDE][SIDE];
static int cursorX = 0, cursorY = 0; /* the cursor's cell, from the top left */
static int stage = 1;                /* 1: the program's own loop, 2: freeglut's */
static int dirty = 1;                /* the own loop owes the window a picture */
static int width = 240, height = 240;

static void drawBoard(void) {
  const float cell = 2.0f / SIDE;
  int x, y;
  glClearColor(0.15f, 0.15f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  for (y = 0; y < SIDE; y++) {
    for (x = 0; x < SIDE; x++) {
      const float left = -1.0f + x * cell, top = 1.0f - y * cell;
      if (painted[y][x])
        glColor3f(stage == 1 ? 0.9f : 0.2f, stage == 1 ? 0.2f : 0.8f, 0.2f);
      else
        glColor3f(0.35f, 0.35f, 0.4f);
      glRectf(left + 0.02f, top - cell + 0.02f, left + cell - 0.02f, top - 0.02f);
    }
  }
  /* The cursor: a white frame round its cell. */
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINE_LOOP);
  glVertex2f(-1.0f + cursorX * cell + 0.01f, 1.0f - cursorY * cell - 0.01f);
  glVertex2f(-1.0f + (cursorX + 1) * cell - 0.01f, 1.0f - cursorY * cell - 0.01f);
  glVertex2f(-1.0f + (cursorX + 1) * cell - 0.01f, 1.0f - (cursorY + 1) * cell + 0.01f);
  glVertex2f(-1.0f + cursorX * cell + 0.01f, 1.0f - (cursorY + 1) * cell + 0.01f);
  glEnd();
  glutSwapBuffers();
}

/* In the own loop the program draws; in freeglut's, the callback does. */
static void display(void) {
  if (stage == 1)
    dirty = 1;
  else
    drawBoard();
}

static void reshape(int w, int h) {
  width = w;
  height = h;
  glViewport(0, 0, width, height);
}

static void changed(void) {
  if (stage == 1)
    dirty = 1;
  else
    glutPostRedisplay();
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case 27:
      if (stage == 1) exit(0);
      glutLeaveMainLoop();
      return;
    case ' ':
      painted[cursorY][cursorX] = !painted[cursorY][cursorX];
      break;
    case 'n':
      if (stage != 1) return;
      stage = 2;
      break;
    default:
      return;
  }
  changed();
}

static void special(int key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case GLUT_KEY_LEFT:
      if (cursorX > 0) cursorX--;
      break;
    case GLUT_KEY_RIGHT:
      if (cursorX < SIDE - 1) cursorX++;
      break;
    case GLUT_KEY_UP:
      if (cursorY > 0) cursorY--;
      break;
    case GLUT_KEY_DOWN:
      if (cursorY < SIDE - 1) cursorY++;
      break;
    default:
      return;
  }
  changed();
}

int main(int argc, char **argv) {
  int count = 0, x, y;

  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Loop");
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(special);

  /* 1. The program's own loop. */
  while (stage == 1) {
    glutMainLoopEvent();
    if (dirty) {
      dirty = 0;
      drawBoard();
    }
  }

  /* 2. freeglut's loop, which returns here after glutLeaveMainLoop. */
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutPostRedisplay();
  glutMainLoop();

  for (y = 0; y < SIDE; y++)
    for (x = 0; x < SIDE; x++) count += painted[y][x];
  printf("%d cells painted\n", count);
  return count;
}
