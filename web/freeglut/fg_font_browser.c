/* GLUT's fonts are named by the addresses of these variables, as in GLUT
 * on X11 (GL/freeglut_std.h declares them, GLUT_BITMAP_* takes their
 * address): the shared code maps each address to its font. */
#include <GL/freeglut.h>

void *glutStrokeRoman;
void *glutStrokeMonoRoman;
void *glutBitmap9By15;
void *glutBitmap8By13;
void *glutBitmapTimesRoman10;
void *glutBitmapTimesRoman24;
void *glutBitmapHelvetica10;
void *glutBitmapHelvetica12;
void *glutBitmapHelvetica18;
