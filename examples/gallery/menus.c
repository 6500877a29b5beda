/*
 * menus.c -- pop-up menus with sub-menus.
 *
 * The right button opens the main menu:
 *   Shape   >  Sphere, Cube, Torus, Teapot  (the current one marked)
 *   Colour  >  Red, Green, Blue, White
 *   Wire frame / Solid shape   (the entry says what it turns to)
 *   Turn 30 degrees
 *   Quit
 * and the middle button a menu of backgrounds: Black, Grey, Navy.
 *
 * Entries whose words depend on the state are rewritten with
 * glutChangeToMenuEntry once the choice is made.  glutMenuStatusFunc tells
 * when a menu opens and where: a ring marks the place where the last menu
 * opened, and the count of menus opened is written in the corner.
 *
 *   Escape   quit
 *
 * Build: cc menus.c $(pkg-config --cflags --libs glut glu gl) -lm
 */
#include <stdio.h>
#include <stdlib.h>
#include <GL/glut.h>

enum { SPHERE, CUBE, TORUS, TEAPOT, SHAPES };
enum { RED, GREEN, BLUE, WHITE, COLOURS };
enum { WIRE = 100, TURN, QUIT };

static const char *shapeNames[SHAPES] = {"Sphere", "Cube", "Torus", "Teapot"};
static const GLfloat colours[COLOURS][4] = {{0.9f, 0.2f, 0.2f, 1.0f},
                                            {0.2f, 0.8f, 0.3f, 1.0f},
                                            {0.3f, 0.4f, 1.0f, 1.0f},
                                            {0.95f, 0.95f, 0.95f, 1.0f}};
static const GLfloat backgrounds[3][3] = {
    {0.0f, 0.0f, 0.0f}, {0.45f, 0.45f, 0.45f}, {0.05f, 0.05f, 0.3f}};

static int shape = SPHERE, colour = RED, wire = 0, turn = 0, background = 0;
static int mainMenu, shapeMenu;
static int menusOpened = 0, openedX = -1, openedY = -1;
static int width = 250, height = 250;

static void display(void) {
  char line[32];

  glClearColor(backgrounds[background][0], backgrounds[background][1], backgrounds[background][2],
               1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, (double)width / height, 1.0, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 1.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  glRotatef((float)turn, 0.0f, 1.0f, 0.0f);
  glRotatef(20.0f, 1.0f, 0.0f, 0.0f);

  if (wire)
    glDisable(GL_LIGHTING);
  else
    glEnable(GL_LIGHTING);
  glColor4fv(colours[colour]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colours[colour]);
  switch (shape) {
    case SPHERE:
      if (wire)
        glutWireSphere(1.0, 20, 14);
      else
        glutSolidSphere(1.0, 20, 14);
      break;
    case CUBE:
      if (wire)
        glutWireCube(1.4);
      else
        glutSolidCube(1.4);
      break;
    case TORUS:
      if (wire)
        glutWireTorus(0.3, 0.8, 14, 28);
      else
        glutSolidTorus(0.3, 0.8, 14, 28);
      break;
    default:
      glFrontFace(GL_CW);
      if (wire)
        glutWireTeapot(0.9);
      else
        glutSolidTeapot(0.9);
      glFrontFace(GL_CCW);
      break;
  }

  /* The place where the last menu opened, and the count, in pixels. */
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0.0, width, height, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (openedX >= 0) {
    glColor3f(1.0f, 0.6f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2i(openedX - 6, openedY);
    glVertex2i(openedX, openedY - 6);
    glVertex2i(openedX + 6, openedY);
    glVertex2i(openedX, openedY + 6);
    glEnd();
  }
  glColor3f(1.0f, 1.0f, 0.6f);
  snprintf(line, sizeof line, "menus opened: %d", menusOpened);
  glRasterPos2i(6, height - 8);
  for (char *c = line; *c; c++) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, *c);
  glEnable(GL_DEPTH_TEST);

  glutSwapBuffers();
}

static void reshape(int w, int h) {
  width = w;
  height = h ? h : 1;
  glViewport(0, 0, w, h);
}

/* The words of the entries that show the state. */
static void relabel(void) {
  char label[32];
  int i;

  glutSetMenu(shapeMenu);
  for (i = 0; i < SHAPES; i++) {
    snprintf(label, sizeof label, "%s%s", i == shape ? "> " : "", shapeNames[i]);
    glutChangeToMenuEntry(i + 1, label, i);
  }
  glutSetMenu(mainMenu);
  glutChangeToMenuEntry(3, wire ? "Solid shape" : "Wire frame", WIRE);
}

static void shapeChosen(int value) {
  shape = value;
  relabel();
  glutPostRedisplay();
}

static void colourChosen(int value) {
  colour = value;
  glutPostRedisplay();
}

static void backgroundChosen(int value) {
  background = value;
  glutPostRedisplay();
}

static void mainChosen(int value) {
  switch (value) {
    case WIRE:
      wire = !wire;
      relabel();
      break;
    case TURN:
      turn = (turn + 30) % 360;
      break;
    case QUIT:
      exit(0);
  }
  glutPostRedisplay();
}

/* Called as a menu opens, with the pointer's place in the window, and as
   it closes. */
static void menuStatus(int status, int x, int y) {
  if (status == GLUT_MENU_IN_USE) {
    menusOpened++;
    openedX = x;
    openedY = y;
  }
  glutPostRedisplay();
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 27) exit(0);
}

static void makeMenus(void) {
  int colourMenu;

  shapeMenu = glutCreateMenu(shapeChosen);
  glutAddMenuEntry("> Sphere", SPHERE);
  glutAddMenuEntry("Cube", CUBE);
  glutAddMenuEntry("Torus", TORUS);
  glutAddMenuEntry("Teapot", TEAPOT);

  colourMenu = glutCreateMenu(colourChosen);
  glutAddMenuEntry("Red", RED);
  glutAddMenuEntry("Green", GREEN);
  glutAddMenuEntry("Blue", BLUE);
  glutAddMenuEntry("White", WHITE);

  mainMenu = glutCreateMenu(mainChosen);
  glutAddSubMenu("Shape", shapeMenu);
  glutAddSubMenu("Colour", colourMenu);
  glutAddMenuEntry("Wire frame", WIRE);
  glutAddMenuEntry("Turn 30 degrees", TURN);
  glutAddMenuEntry("Quit", QUIT);
  glutAttachMenu(GLUT_RIGHT_BUTTON);

  glutCreateMenu(backgroundChosen);
  glutAddMenuEntry("Black", 0);
  glutAddMenuEntry("Grey", 1);
  glutAddMenuEntry("Navy", 2);
  glutAttachMenu(GLUT_MIDDLE_BUTTON);
}

static void init(void) {
  static const GLfloat position[] = {2.0f, 4.0f, 5.0f, 0.0f};

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Menus");
  init();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMenuStatusFunc(menuStatus);
  makeMenus();
  glutMainLoop();
  return 0;
}
