/* The viewer toolkit: what a GLUT demo calls to get a mouse and keyboard
 * camera, an aspect-correct orthographic view, labelled reference axes, text
 * labels at 3D points and a quit menu.  Plain C: a demo in C or C++ includes
 * this header and links the library (libspheres-viewer.a, with libm, GLUT and
 * OpenGL).
 *
 * A typical demo with the toolkit's orthographic view, after glutCreateWindow
 * and its own render state:
 *
 *   viewerCreateQuitMenu();
 *   viewerSetViewVolume(-3, 3, -3, 3, -500, 500);
 *   viewerSetPanGain(1.0);
 *   glutReshapeFunc(viewerReshape);
 *   glutKeyboardFunc(viewerKeyboard);   // or a callback of its own, below
 *   glutSpecialFunc(viewerSpecial);
 *   glutMotionFunc(viewerMotion);
 *   glutMouseFunc(viewerMouse);
 *
 * and in its display callback, inside a glPushMatrix/glPopMatrix pair:
 *
 *   viewerApplyCamera();
 *   viewerApplyOrientation();
 *   viewerDrawAxes();
 *   ... the demo's own geometry ...
 *
 * A demo with a perspective projection of its own (glFrustum, gluPerspective)
 * keeps its own reshape callback and puts the eye translation first, so that
 * the camera turns, zooms and pans the scene about its origin in front of the
 * eye:
 *
 *   glTranslatef(0, 0, -distance);   // the eye, `distance` in front of the origin
 *   viewerApplyCamera();
 *   viewerApplyOrientation();
 *   viewerDrawAxes();
 *
 * With viewerSetPanGain(distance), an ALT drag moves the points at that
 * distance (the scene's origin) by as many pixels as the pointer moves, as long
 * as the projection keeps pixels square (aspect ratio = width / height).
 *
 * A keyboard callback of the demo's own offers each key to the toolkit first:
 *
 *   void keyboard(unsigned char key, int x, int y) {
 *     if (viewerKeyboardCore(key, x, y)) { glutPostRedisplay(); return; }
 *     ... the demo's own keys ...
 *   }
 *
 * The mouse and special-key cores chain the same way.
 *
 * Names taken: every function and variable of the library begins with
 * `viewer`, except the palette accessors colorYellow, colorCyan, colorMagenta,
 * colorRed, colorGreen, colorBlue, colorGrey and the grid switch gridVisible
 * (viewer_state.h).  A demo must not define these names itself.
 */
#ifndef SPHERES_VIEWER_H
#define SPHERES_VIEWER_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- View volume and reshape ------------------------------------------ */

/* The orthographic volume that viewerReshape fits to the window, stretching
 * the longer side by the aspect ratio so that world units stay square. */
void viewerSetViewVolume(float left, float right, float bottom, float top, float zNear, float zFar);
/* GLUT reshape callback: viewport, projection, and the modelview reset. */
void viewerReshape(int width, int height);

/* ---- Camera and scene orientation ------------------------------------- */

/* Multiplier on panning: 1 under the toolkit's orthographic view; the eye
 * distance under a perspective projection (see above). */
void viewerSetPanGain(float gain);
/* Pan, camera rotation and zoom, multiplied onto the current matrix. */
void viewerApplyCamera(void);
/* The scene orientation turned by the keys, applied after the camera. */
void viewerApplyOrientation(void);

/* ---- Input ------------------------------------------------------------
 * Each core updates the toolkit's state and returns 1 when it took the event,
 * 0 when not; each callback calls its core and posts a redisplay on 1. */

/* The key codes that GLUT delivers for Enter and Escape.  The keyboard core
 * takes Escape (quit) and, under SHIFT, Enter (nothing), so that a demo's own
 * Enter binding does not run for SHIFT+Enter. */
enum { VIEWER_KEY_ENTER = 13, VIEWER_KEY_ESCAPE = 27 };

int viewerKeyboardCore(unsigned char key, int x, int y);
void viewerKeyboard(unsigned char key, int x, int y);
int viewerSpecialCore(int key, int x, int y);
void viewerSpecial(int key, int x, int y);
int viewerMouseCore(int button, int state, int x, int y);
void viewerMouse(int button, int state, int x, int y);
int viewerMotionCore(int x, int y);
void viewerMotion(int x, int y);
/* The modifier keys held now, as an interaction mode (MODE_NONE ...
 * MODE_CTRL_ALT, viewer_state.h).  GLUT knows the modifiers only inside
 * keyboard, special-key and mouse-button callbacks. */
int viewerInteractionMode(void);

/* ---- Quitting ---------------------------------------------------------- */

/* The right-button pop-up menu with its entry "Quitter", on the current
 * window.  GLUT's current menu is left as it was. */
void viewerCreateQuitMenu(void);
/* The menu's callback. */
void viewerQuitMenu(int value);
/* Escape and "Quitter" call the quit hook.  The default hook is exit(0); a
 * demo's hook can clean up and then exit itself.  If the hook returns, the
 * program goes on.  A null hook restores the default. */
void viewerSetQuitHook(void (*hook)(void));
/* Calls the quit hook, as Escape and "Quitter" do. */
void viewerQuit(void);

/* ---- Text labels --------------------------------------------------------
 * A label is drawn at the window position and depth of a point:
 *
 *   viewerSetLabelAnchor(1.05f, 0.05f, 0.05f);  // modelling coordinates
 *   viewerPrintLabel("x = %d", 3);              // font 1, depth-tested
 *
 * The text takes the current raster colour: with lighting off, the colour set
 * before the anchor.  Labels need a window identifier of 0 to 9. */

/* Capture the window position and depth of (x, y, z) for the next text. */
void viewerSetLabelAnchor(float x, float y, float z);
/* printf-style, then viewerDrawText(1, 1); a text longer than 1999 bytes is
 * cut there. */
void viewerPrintLabel(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
/* Draw the last formatted text at the anchor in font 1..4 (any other value:
 * font 1); a non-zero depthTest hides it behind nearer geometry. */
void viewerDrawText(int depthTest, int font);
/* Build the four fonts' display lists in the current window, whose GLUT
 * identifier is window (0..9).  The first text drawn in a window does it. */
void viewerBuildFonts(int window);

/* ---- Reference axes and grid ------------------------------------------ */

/* Unit axes from the origin in yellow (x), cyan (y) and magenta (z) with their
 * labels, and the unit grid in the z = 0 plane when it is switched on.  Drawn
 * unlit; the current colour is left changed. */
void viewerDrawAxes(void);
void viewerToggleGrid(void);

/* ---- Palette: RGBA, four floats each, for glColor4fv and glLightfv ----- */

const float *colorYellow(void);
const float *colorCyan(void);
const float *colorMagenta(void);
const float *colorRed(void);
const float *colorGreen(void);
const float *colorBlue(void);
const float *colorGrey(void);

#ifdef __cplusplus
}
#endif

#endif
