/* The viewer toolkit's state: the records behind the calls of viewer.h, and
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

/* Modifier keys held at an input event, decoded by viewerModeFromModifiers. */
typedef enum InteractionMode {
  MODE_NONE = 0,
  MODE_SHIFT = 1,
  MODE_SHIFT_CTRL = 2,
  MODE_CTRL = 3,
  MODE_ALT = 4,
  MODE_CTRL_ALT = 5
} InteractionMode;

typedef struct ViewerState {
  float cameraRotation[3]; /* camera rotation about X, Y, Z, degrees (mouse) */
  float pan[2];            /* camera translation in X and Y, view-volume units */
  float zoom;              /* uniform scale of the scene */
  float panGain;           /* multiplier on panning */
  float orientation[3];    /* scene orientation about X, Y, Z, degrees (keys) */
  InteractionMode mode;    /* modifiers at the last left-button or key event */
  int dragging;            /* 1 while a modified left drag is under way */
  int lastButton;          /* GLUT button of the last mouse button event */
  int lastX, lastY;        /* last pointer position used by dragging, pixels */
  int windowWidth;         /* window width at the last mouse button event */
  float projection[16];    /* projection matrix at the last button event */
} ViewerState;
extern ViewerState viewerState;

/* The modes of a GLUT modifier mask (GLUT_ACTIVE_SHIFT | ...). */
int viewerModeFromModifiers(int modifiers);
/* The camera arithmetic of a drag. */
float viewerZoomAfterDrag(float zoom, int dy);
void viewerPanAfterDrag(float pan[2], int dx, int dy, float projectionX, int windowWidth,
                        float gain);

/* ---- View volume ------------------------------------------------------- */

typedef struct ViewVolume {
  double left, right; /* requested x extent */
  double bottom, top; /* requested y extent */
  double zNear, zFar; /* depth range, passed to glOrtho unchanged */
} ViewVolume;
extern ViewVolume viewerViewVolume;

/* The projection bounds {left, right, bottom, top} that viewerReshape gives a
 * width x height window: the requested volume stretched along one axis by the
 * window's aspect ratio.  Returns 0, leaving bounds alone, for an empty
 * window. */
int viewerProjectionBounds(int width, int height, double bounds[4]);

/* ---- Text labels ------------------------------------------------------- */

enum {
  LABEL_TEXT_SIZE = 2000, /* bytes of labelText, terminating NUL included */
  FONT_COUNT = 4,
  FONT_LIST_COUNT = 128, /* display-list names per font and window */
  FONT_WINDOW_SLOTS = 10 /* window identifiers 0..9 have fonts */
};

typedef struct FontSet {
  int fontBase[FONT_COUNT][FONT_WINDOW_SLOTS]; /* first list of each font's block, by window */
  int fontsBuilt[FONT_WINDOW_SLOTS];           /* 1 once that window's fonts exist */
} FontSet;
extern FontSet viewerFontSet;

typedef struct LabelState {
  char labelText[LABEL_TEXT_SIZE]; /* the formatted text, NUL-terminated */
  int anchorValid;                 /* raster position valid when the anchor was taken */
  float anchor[4];                 /* window x, window y, depth, clip w of the anchor */
} LabelState;
extern LabelState viewerLabelState;

/* The window size the last reshape through viewerReshape gave each window,
 * by GLUT window identifier 0..9 (those the font tables have), so that text
 * is placed without asking the X server for the size.  A window the toolkit
 * has not reshaped, or last reshaped to no width or no height, is not known,
 * and viewerWindowSize asks GLUT instead. */
typedef struct ViewerWindowSizes {
  int width[FONT_WINDOW_SLOTS];  /* pixels, as viewerReshape received them */
  int height[FONT_WINDOW_SLOTS]; /* pixels */
  int known[FONT_WINDOW_SLOTS];  /* 1 when width and height hold the window's size */
} ViewerWindowSizes;
extern ViewerWindowSizes viewerWindowSizes;

/* The current window's size: the one viewerReshape saw when it is known,
 * otherwise glutGet(GLUT_WINDOW_WIDTH) and glutGet(GLUT_WINDOW_HEIGHT). */
void viewerWindowSize(int *width, int *height);

/* ---- Reference grid ---------------------------------------------------- */

/* 1 while the unit grid is drawn with the axes; viewerToggleGrid switches it. */
extern int gridVisible;

#ifdef __cplusplus
}
#endif

#endif
