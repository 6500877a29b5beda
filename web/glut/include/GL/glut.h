/* GLUT for the browser: the part of the GLUT API that Spheres, its viewer
 * toolkit and its examples use, on a <canvas>, drawn by Mesa's OSMesa.
 * It brings <GL/gl.h> as any GLUT header does.
 *
 * One window, whose id is 1.  The program's event loop is the browser's:
 * glutMainLoop hands control back to the page and never returns; the
 * callbacks run from the page's events and animation frames.
 */
#ifndef SPHERES_WEB_GLUT_H
#define SPHERES_WEB_GLUT_H

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Display modes (glutInitDisplayMode).  The canvas always has RGBA colour,
 * double buffering and a 24-bit depth buffer. */
enum {
  GLUT_RGB = 0,
  GLUT_RGBA = 0,
  GLUT_SINGLE = 0,
  GLUT_DOUBLE = 2,
  GLUT_DEPTH = 16,
};

/* Mouse buttons and their states. */
enum {
  GLUT_LEFT_BUTTON = 0,
  GLUT_MIDDLE_BUTTON = 1,
  GLUT_RIGHT_BUTTON = 2,
  GLUT_DOWN = 0,
  GLUT_UP = 1,
};

/* Modifiers (glutGetModifiers). */
enum {
  GLUT_ACTIVE_SHIFT = 1,
  GLUT_ACTIVE_CTRL = 2,
  GLUT_ACTIVE_ALT = 4,
};

/* Special keys (glutSpecialFunc). */
enum {
  GLUT_KEY_F1 = 1,
  GLUT_KEY_F2 = 2,
  GLUT_KEY_F3 = 3,
  GLUT_KEY_F4 = 4,
  GLUT_KEY_F5 = 5,
  GLUT_KEY_F6 = 6,
  GLUT_KEY_F7 = 7,
  GLUT_KEY_F8 = 8,
  GLUT_KEY_F9 = 9,
  GLUT_KEY_F10 = 10,
  GLUT_KEY_F11 = 11,
  GLUT_KEY_F12 = 12,
  GLUT_KEY_LEFT = 100,
  GLUT_KEY_UP = 101,
  GLUT_KEY_RIGHT = 102,
  GLUT_KEY_DOWN = 103,
  GLUT_KEY_PAGE_UP = 104,
  GLUT_KEY_PAGE_DOWN = 105,
  GLUT_KEY_HOME = 106,
  GLUT_KEY_END = 107,
  GLUT_KEY_INSERT = 108,
};

/* State queries (glutGet). */
enum {
  GLUT_WINDOW_X = 100,
  GLUT_WINDOW_Y = 101,
  GLUT_WINDOW_WIDTH = 102,
  GLUT_WINDOW_HEIGHT = 103,
  GLUT_ELAPSED_TIME = 700,
};

/* Initialisation. */
void glutInit(int *argc, char **argv);
void glutInitDisplayMode(unsigned int mode);
void glutInitWindowSize(int width, int height);
void glutInitWindowPosition(int x, int y);

/* The window. */
int glutCreateWindow(const char *title);
int glutGetWindow(void);
void glutPostRedisplay(void);
void glutSwapBuffers(void);
int glutGet(GLenum state);
int glutGetModifiers(void);

/* Callbacks. */
void glutDisplayFunc(void (*func)(void));
void glutReshapeFunc(void (*func)(int width, int height));
void glutKeyboardFunc(void (*func)(unsigned char key, int x, int y));
void glutSpecialFunc(void (*func)(int key, int x, int y));
void glutMouseFunc(void (*func)(int button, int state, int x, int y));
void glutMotionFunc(void (*func)(int x, int y));
void glutIdleFunc(void (*func)(void));

/* Pop-up menus. */
int glutCreateMenu(void (*func)(int value));
void glutSetMenu(int menu);
int glutGetMenu(void);
void glutAddMenuEntry(const char *label, int value);
void glutAttachMenu(int button);

/* Geometric objects. */
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);
void glutWireTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);

/* Runs the program's callbacks from the page's events; never returns. */
void glutMainLoop(void);

#ifdef __cplusplus
}
#endif

#endif
