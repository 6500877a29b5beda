/** \file viewer_state.h
 * The viewer toolkit's state: the records behind the calls of viewer.h, and
 * the arithmetic of the camera, free of GL and GLUT.  For code that inspects
 * or sets the viewer directly, such as tests, or a demo that starts from a
 * view of its own.  A demo that only uses the toolkit needs viewer.h alone.
 *
 * Everything here is process-global state, read and written by the toolkit's
 * callbacks: change it between frames, never while a callback of the toolkit
 * runs.  Plain C, like viewer.h.
 */
#ifndef SPHERES_VIEWER_STATE_H
#define SPHERES_VIEWER_STATE_H

#include "viewer.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Camera ------------------------------------------------------------ */

/** Modifier keys held at an input event, decoded by viewerModeFromModifiers. */
typedef enum InteractionMode {
  MODE_NONE = 0,       /**< no modifier */
  MODE_SHIFT = 1,      /**< SHIFT, or SHIFT+ALT: rotate about Y and X */
  MODE_SHIFT_CTRL = 2, /**< SHIFT+CTRL: rotate about Z and X */
  MODE_CTRL = 3,       /**< CTRL: zoom */
  MODE_ALT = 4,        /**< ALT: pan */
  MODE_CTRL_ALT = 5    /**< CTRL+ALT, with or without SHIFT: nothing */
} InteractionMode;

/** How the user looks at the scene: the camera the mouse drives, the
 * orientation the keys turn, and the drag under way. */
typedef struct ViewerState {
  float cameraRotation[3]; /**< camera rotation about X, Y, Z, degrees (mouse) */
  float pan[2];            /**< camera translation in X and Y, view-volume units */
  float zoom;              /**< uniform scale of the scene */
  float panGain;           /**< multiplier on panning */
  float orientation[3];    /**< scene orientation about X, Y, Z, degrees (keys) */
  InteractionMode mode;    /**< modifiers at the last left-button or key event */
  int dragging;            /**< 1 while a modified left drag is under way */
  int lastButton;          /**< GLUT button of the last mouse button event */
  int lastX;               /**< last pointer x used by dragging, pixels */
  int lastY;               /**< last pointer y used by dragging, pixels */
  int windowWidth;         /**< window width at the last mouse button event */
  float projection[16];    /**< projection matrix at the last button event */
} ViewerState;
/** The one camera of the process, shared by every window; at start no turn,
 * no pan, zoom 1, pan gain 1. */
extern VIEWER_API ViewerState viewerState;

/** The modes of a GLUT modifier mask.  CTRL+ALT wins over SHIFT, and SHIFT
 * over a lone CTRL or ALT.
 * \param modifiers  GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, any of them
 * \return an InteractionMode value */
VIEWER_API int viewerModeFromModifiers(int modifiers);
/** The camera arithmetic of a zoom drag: down enlarges, up shrinks, by 1.02
 * per 5 pixels.
 * \param zoom  the zoom before the drag
 * \param dy    the pixels moved, positive downwards
 * \return the zoom after it */
VIEWER_API float viewerZoomAfterDrag(float zoom, int dy);
/** The camera arithmetic of a pan drag: the scene follows the pointer, one to
 * one at a gain of 1.
 * \param pan          the pan, X and Y, moved in place
 * \param dx, dy       the pixels moved, y positive downwards
 * \param projectionX  the projection's x scale, 2 / (right - left)
 * \param windowWidth  the window's width, pixels
 * \param gain         the pan gain (viewerSetPanGain) */
VIEWER_API void viewerPanAfterDrag(float pan[2], int dx, int dy, float projectionX, int windowWidth,
                                   float gain);

/* ---- View volume ------------------------------------------------------- */

/** The orthographic volume a demo asks for (viewerSetViewVolume). */
typedef struct ViewVolume {
  double left;   /**< requested x extent, left end */
  double right;  /**< requested x extent, right end */
  double bottom; /**< requested y extent, bottom end */
  double top;    /**< requested y extent, top end */
  double zNear;  /**< near end of the depth range, passed to glOrtho unchanged */
  double zFar;   /**< far end of the depth range, passed to glOrtho unchanged */
} ViewVolume;
/** The requested volume; until a demo sets one, OpenGL's default cube from -1
 * to 1. */
extern VIEWER_API ViewVolume viewerViewVolume;

/** The projection bounds that viewerReshape gives a window: the requested
 * volume stretched along one axis by the window's aspect ratio.
 * \param width, height  the window's size, pixels
 * \param bounds         set to {left, right, bottom, top}
 * \return 1; 0, leaving bounds alone, for an empty window */
VIEWER_API int viewerProjectionBounds(int width, int height, double bounds[4]);

/* ---- Text labels ------------------------------------------------------- */

/** Sizes of the label records. */
enum {
  LABEL_TEXT_SIZE = 2000, /**< bytes of labelText, terminating NUL included */
  FONT_COUNT = 4,         /**< fonts 1 to 4 */
  FONT_LIST_COUNT = 128,  /**< display-list names per font and window */
  FONT_WINDOW_SLOTS = 10  /**< window identifiers 0..9 have fonts */
};

/** The fonts' display lists, per window. */
typedef struct FontSet {
  int fontBase[FONT_COUNT][FONT_WINDOW_SLOTS]; /**< first list of each font's block, by window */
  int fontsBuilt[FONT_WINDOW_SLOTS];           /**< 1 once that window's fonts exist */
} FontSet;
/** The fonts of every window; viewerBuildFonts fills a window's entries. */
extern VIEWER_API FontSet viewerFontSet;

/** The text to draw and where. */
typedef struct LabelState {
  char labelText[LABEL_TEXT_SIZE]; /**< the formatted text, NUL-terminated */
  int anchorValid;                 /**< raster position valid when the anchor was taken */
  float anchor[4];                 /**< window x, window y, depth, clip w of the anchor */
} LabelState;
/** The last anchor and text, set by viewerSetLabelAnchor and
 * viewerPrintLabel. */
extern VIEWER_API LabelState viewerLabelState;

/** The window size the last reshape through viewerReshape gave each window,
 * by GLUT window identifier 0..9 (those the font tables have), so that text
 * is placed without asking the X server for the size.  A window the toolkit
 * has not reshaped, or last reshaped to no width or no height, is not known,
 * and viewerWindowSize asks GLUT instead. */
typedef struct ViewerWindowSizes {
  int width[FONT_WINDOW_SLOTS];  /**< pixels, as viewerReshape received them */
  int height[FONT_WINDOW_SLOTS]; /**< pixels */
  int known[FONT_WINDOW_SLOTS];  /**< 1 when width and height hold the window's size */
} ViewerWindowSizes;
/** The sizes viewerReshape recorded. */
extern VIEWER_API ViewerWindowSizes viewerWindowSizes;

/** The current window's size: the one viewerReshape saw when it is known,
 * otherwise glutGet(GLUT_WINDOW_WIDTH) and glutGet(GLUT_WINDOW_HEIGHT).
 * \param width, height  set to the size, pixels */
VIEWER_API void viewerWindowSize(int *width, int *height);

/* ---- Reference grid ---------------------------------------------------- */

/** 1 while the unit grid is drawn with the axes; viewerToggleGrid switches
 * it.  0 at start. */
extern VIEWER_API int gridVisible;

#ifdef __cplusplus
}
#endif

#endif
