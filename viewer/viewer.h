/** \file viewer.h
 * The viewer toolkit: what a GLUT demo calls to get a mouse and keyboard
 * camera, an aspect-correct orthographic view, labelled reference axes, text
 * labels at 3D points and a quit menu.  Plain C: a demo in C or C++ includes
 * this header and links the library (libspheres-viewer.so or
 * libspheres-viewer.a, with libm, GLUT and OpenGL).
 *
 * A typical demo with the toolkit's orthographic view, after glutCreateWindow
 * and its own render state:
 *
 *     viewerCreateQuitMenu();
 *     viewerSetViewVolume(-3, 3, -3, 3, -500, 500);
 *     viewerSetPanGain(1.0);
 *     glutReshapeFunc(viewerReshape);
 *     glutKeyboardFunc(viewerKeyboard);   // or a callback of its own, below
 *     glutSpecialFunc(viewerSpecial);
 *     glutMotionFunc(viewerMotion);
 *     glutMouseFunc(viewerMouse);
 *
 * and in its display callback, inside a glPushMatrix/glPopMatrix pair:
 *
 *     viewerApplyCamera();
 *     viewerApplyOrientation();
 *     viewerDrawAxes();
 *     ... the demo's own geometry ...
 *
 * A demo with a perspective projection of its own (glFrustum, gluPerspective)
 * keeps its own reshape callback and puts the eye translation first, so that
 * the camera turns, zooms and pans the scene about its origin in front of the
 * eye:
 *
 *     glTranslatef(0, 0, -distance);   // the eye, `distance` in front of the origin
 *     viewerApplyCamera();
 *     viewerApplyOrientation();
 *     viewerDrawAxes();
 *
 * With viewerSetPanGain(distance), an ALT drag moves the points at that
 * distance (the scene's origin) by as many pixels as the pointer moves, as long
 * as the projection keeps pixels square (aspect ratio = width / height).
 *
 * A keyboard callback of the demo's own offers each key to the toolkit first:
 *
 *     void keyboard(unsigned char key, int x, int y) {
 *       if (viewerKeyboardCore(key, x, y)) { glutPostRedisplay(); return; }
 *       ... the demo's own keys ...
 *     }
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

/** \def VIEWER_API
 * Marks each name the library exports.  The library is compiled with hidden
 * visibility, so on ELF only these names reach the shared library's dynamic
 * symbol table.  On Windows the DLL exports them and its users import them;
 * a program that links the static library there defines VIEWER_STATIC (the
 * CMake target and the pkg-config module of the static library do). */
#if defined(_WIN32)
#if defined(VIEWER_BUILDING_DLL)
#define VIEWER_API __declspec(dllexport)
#elif defined(VIEWER_STATIC)
#define VIEWER_API
#else
#define VIEWER_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VIEWER_API __attribute__((visibility("default")))
#else
#define VIEWER_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- View volume and reshape ------------------------------------------ */

/** The orthographic volume that viewerReshape fits to the window, stretching
 * the longer side by the aspect ratio so that world units stay square.  Sets
 * viewerViewVolume; the projection changes at the next reshape.  Call it once
 * after glutCreateWindow.
 * \param left, right  the x extent, in world units
 * \param bottom, top  the y extent
 * \param zNear, zFar  the depth range, passed to glOrtho unchanged */
VIEWER_API void viewerSetViewVolume(float left, float right, float bottom, float top, float zNear,
                                    float zFar);
/** GLUT reshape callback (glutReshapeFunc): viewport, projection, and the
 * modelview reset.  The projection is the view volume stretched to the
 * window's aspect ratio; a window with no width or no height keeps the last
 * projection.  Records the size in viewerWindowSizes for the labels.
 * \param width, height  the window's new size, in pixels */
VIEWER_API void viewerReshape(int width, int height);

/* ---- Camera and scene orientation ------------------------------------- */

/** Sets the multiplier on panning, viewerState.panGain, for the next ALT
 * drag.  Call it once after glutCreateWindow.
 * \param gain  1 under the toolkit's orthographic view; the eye distance under
 *              a perspective projection (see above) */
VIEWER_API void viewerSetPanGain(float gain);
/** Pan, camera rotation and zoom, multiplied onto the current matrix.  Call it
 * from the display callback (glutDisplayFunc), before the scene's geometry. */
VIEWER_API void viewerApplyCamera(void);
/** The scene orientation turned by the keys, applied after the camera, in the
 * display callback. */
VIEWER_API void viewerApplyOrientation(void);

/* ---- Input ------------------------------------------------------------
 * Each core updates the toolkit's state and returns 1 when it took the event,
 * 0 when not; each callback calls its core and posts a redisplay on 1. */

/** The key codes that GLUT delivers for Enter and Escape.  The keyboard core
 * takes Escape (quit) and, under SHIFT, Enter (nothing), so that a demo's own
 * Enter binding does not run for SHIFT+Enter. */
enum {
  VIEWER_KEY_ENTER = 13, /**< Enter, also CTRL+M */
  VIEWER_KEY_ESCAPE = 27 /**< Escape */
};

/** The keyboard core, for a keyboard callback (glutKeyboardFunc) of the
 * demo's own: Escape calls the quit hook; x, y, z turn the scene orientation
 * by +2 degrees about X, Y, Z, and X, Y, Z (SHIFT) by -2; SHIFT+Enter is
 * taken and does nothing.  Sets viewerState.mode from the modifiers held.
 * \param key   the character GLUT delivered
 * \param x, y  the pointer position, unused
 * \return 1 when the key was taken, 0 when the demo may handle it */
VIEWER_API int viewerKeyboardCore(unsigned char key, int x, int y);
/** GLUT keyboard callback (glutKeyboardFunc): viewerKeyboardCore, then a
 * redisplay when it took the key.
 * \param key   the character GLUT delivered
 * \param x, y  the pointer position, unused */
VIEWER_API void viewerKeyboard(unsigned char key, int x, int y);
/** The special-key core: the arrows turn the scene orientation about Y (left,
 * right) and X (up, down), Page Up and Page Down about Z, 1 degree a press, 10
 * with ALT; with CTRL they select a preset view (orientation set, camera
 * rotation dropped, pan and zoom kept); with SHIFT they are taken and change
 * nothing.  Sets viewerState.mode.
 * \param key   the GLUT_KEY_* code
 * \param x, y  the pointer position, unused
 * \return 1 for the six keys, 0 for any other */
VIEWER_API int viewerSpecialCore(int key, int x, int y);
/** GLUT special-key callback (glutSpecialFunc): viewerSpecialCore, then a
 * redisplay when it took the key.
 * \param key   the GLUT_KEY_* code
 * \param x, y  the pointer position, unused */
VIEWER_API void viewerSpecial(int key, int x, int y);
/** The mouse-button core: every button event records the projection matrix,
 * the window width and the button in viewerState; a left-button event with a
 * modifier held sets the mode and starts (press) or ends (release) a drag.
 * \param button  GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON or GLUT_RIGHT_BUTTON
 * \param state   GLUT_DOWN or GLUT_UP
 * \param x, y    the pointer position, pixels from the top left
 * \return 1 for a left-button event with a modifier, otherwise 0 */
VIEWER_API int viewerMouseCore(int button, int state, int x, int y);
/** GLUT mouse callback (glutMouseFunc): viewerMouseCore, then a redisplay when
 * it took the event.
 * \param button  the GLUT button
 * \param state   GLUT_DOWN or GLUT_UP
 * \param x, y    the pointer position, pixels */
VIEWER_API void viewerMouse(int button, int state, int x, int y);
/** The motion core: during a left drag, the pixels moved since the last event
 * turn the camera (SHIFT: about Y and X; SHIFT+CTRL: about Z and X, one degree
 * a pixel), zoom it (CTRL: x 1.02 per 5 pixels down) or pan it (ALT), in the
 * mode its button event took.
 * \param x, y  the pointer position, pixels from the top left
 * \return 1 during a modified left drag, otherwise 0 */
VIEWER_API int viewerMotionCore(int x, int y);
/** GLUT motion callback (glutMotionFunc): viewerMotionCore, then a redisplay
 * when it took the motion.
 * \param x, y  the pointer position, pixels */
VIEWER_API void viewerMotion(int x, int y);
/** The modifier keys held now, as an interaction mode (MODE_NONE ...
 * MODE_CTRL_ALT, viewer_state.h).  GLUT knows the modifiers only inside
 * keyboard, special-key and mouse-button callbacks.
 * \return an InteractionMode value */
VIEWER_API int viewerInteractionMode(void);

/* ---- Quitting ---------------------------------------------------------- */

/** The right-button pop-up menu with its entry "Quitter", on the current
 * window.  GLUT's current menu is left as it was.  Call it after
 * glutCreateWindow. */
VIEWER_API void viewerCreateQuitMenu(void);
/** The menu's callback (glutCreateMenu): "Quitter" calls the quit hook.
 * \param value  the entry chosen */
VIEWER_API void viewerQuitMenu(int value);
/** Escape and "Quitter" call the quit hook.  The default hook is exit(0); a
 * demo's hook can clean up and then exit itself.  If the hook returns, the
 * program goes on.
 * \param hook  the function to call, or null to restore the default */
VIEWER_API void viewerSetQuitHook(void (*hook)(void));
/** Calls the quit hook, as Escape and "Quitter" do. */
VIEWER_API void viewerQuit(void);

/* ---- Text labels --------------------------------------------------------
 * A label is drawn at the window position and depth of a point:
 *
 *   viewerSetLabelAnchor(1.05f, 0.05f, 0.05f);  // modelling coordinates
 *   viewerPrintLabel("x = %d", 3);              // font 1, depth-tested
 *
 * The text takes the current raster colour: with lighting off, the colour set
 * before the anchor.  Labels need a window identifier of 0 to 9.  Call these
 * from the display callback. */

/** Capture the window position and depth of (x, y, z) for the next text, from
 * the raster position, into viewerLabelState.  A point outside the view
 * leaves the anchor invalid, and the text is then not drawn.
 * \param x, y, z  the point, in the current modelling coordinates */
VIEWER_API void viewerSetLabelAnchor(float x, float y, float z);
/** printf-style, then viewerDrawText(1, 1); a text longer than 1999 bytes is
 * cut there.  The text is kept in viewerLabelState.labelText.
 * \param format  a printf format, followed by its arguments */
VIEWER_API void viewerPrintLabel(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
/** Draw the last formatted text at the anchor.  The first text drawn in a
 * window builds that window's fonts.  The matrices, the depth test and the
 * list base are left as they were.
 * \param depthTest  non-zero: hidden behind nearer geometry; 0: drawn over it
 * \param font       1..4 (any other value: font 1) */
VIEWER_API void viewerDrawText(int depthTest, int font);
/** Build the four fonts' display lists in the current window, whose GLUT
 * identifier is window (0..9), and record their bases in viewerFontSet.  The
 * pixel unpack alignment is left at 1.  The first text drawn in a window does
 * it.
 * \param window  the current window's GLUT identifier */
VIEWER_API void viewerBuildFonts(int window);

/* ---- Reference axes and grid ------------------------------------------ */

/** Unit axes from the origin in yellow (x), cyan (y) and magenta (z) with their
 * labels, and the unit grid in the z = 0 plane when it is switched on.  Drawn
 * unlit, from the display callback; the current colour is left changed. */
VIEWER_API void viewerDrawAxes(void);
/** Switches the grid (gridVisible) on or off; the next frame shows it. */
VIEWER_API void viewerToggleGrid(void);

/* ---- Palette: RGBA, four floats each, for glColor4fv and glLightfv ----- */

/** \return yellow, {1, 1, 0, 1}: the x axis */
VIEWER_API const float *colorYellow(void);
/** \return cyan, {0, 1, 1, 1}: the y axis */
VIEWER_API const float *colorCyan(void);
/** \return magenta, {1, 0, 1, 1}: the z axis */
VIEWER_API const float *colorMagenta(void);
/** \return red, {1, 0, 0, 1} */
VIEWER_API const float *colorRed(void);
/** \return green, {0, 1, 0, 1} */
VIEWER_API const float *colorGreen(void);
/** \return blue, {0, 0, 1, 1} */
VIEWER_API const float *colorBlue(void);
/** \return grey, {0.5, 0.5, 0.5, 1}: the grid */
VIEWER_API const float *colorGrey(void);

#ifdef __cplusplus
}
#endif

#endif
