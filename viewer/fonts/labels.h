/** \file labels.h
 * Text labels at points of the 3D scene.  The label calls are declared in
 * viewer.h and the label state in viewer_state.h; this header includes both,
 * for demos written when the labels had a header of their own. */
#ifndef SPHERES_VIEWER_LABELS_H
#define SPHERES_VIEWER_LABELS_H

#include "viewer.h"
#include "viewer_state.h"

#endif
