/* The page's side of the browser GLUT, in glut_page.js (an emscripten
 * JavaScript library): the canvas, its events, the animation frames and the
 * HTML menus.
 */
#ifndef SPHERES_WEB_GLUT_PAGE_H
#define SPHERES_WEB_GLUT_PAGE_H

/* Sizes the canvas, gives the page the window's title and listens to the
 * canvas's events. */
void spheres_glut_open(const char *title, int width, int height);
/* Starts the animation frames: the first calls the reshape callback. */
void spheres_glut_start(void);
/* Asks for an animation frame, if none is asked for yet. */
void spheres_glut_request_frame(void);
/* Puts RGBA pixels, the top row first, on the canvas. */
void spheres_glut_present(const unsigned char *pixels, int width, int height);
/* The page's clock, in milliseconds. */
double spheres_glut_elapsed_ms(void);
/* Says on the page what went wrong. */
void spheres_glut_fail(const char *message);
void spheres_glut_menu_add(int menu, const char *label, int value);
void spheres_glut_menu_attach(int button, int menu);

#endif
