/* GLUT's pop-up menus, shown by the page as HTML menus: the entries are kept
 * by the page (glut_page.js), which calls back here with the entry chosen.
 */
#include <GL/glut.h>
#include <emscripten.h>

#include "glut_page.h"

enum { MENU_LIMIT = 16 };

static void (*menuCallbacks[MENU_LIMIT + 1])(int value); /* by menu id, from 1 */
static int menuCount;
static int currentMenu;

int glutCreateMenu(void (*func)(int value)) {
  if (menuCount == MENU_LIMIT) return 0;
  currentMenu = ++menuCount;
  menuCallbacks[currentMenu] = func;
  return currentMenu;
}

void glutSetMenu(int menu) {
  if (menu >= 1 && menu <= menuCount) currentMenu = menu;
}

int glutGetMenu(void) {
  return currentMenu;
}

void glutAddMenuEntry(const char *label, int value) {
  if (currentMenu) spheres_glut_menu_add(currentMenu, label, value);
}

void glutAttachMenu(int button) {
  if (currentMenu) spheres_glut_menu_attach(button, currentMenu);
}

/* An entry was chosen: its menu is the current one while its callback
 * runs, as in GLUT. */
EMSCRIPTEN_KEEPALIVE void spheresGlutMenuChosen(int menu, int value) {
  if (menu < 1 || menu > menuCount || !menuCallbacks[menu]) return;
  const int previous = currentMenu;
  currentMenu = menu;
  menuCallbacks[menu](value);
  currentMenu = previous;
}
