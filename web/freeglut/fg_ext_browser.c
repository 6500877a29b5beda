/* glutGetProcAddress: OpenGL's functions come from OSMesa; freeglut's own
 * are found by the shared code. */
#include <GL/freeglut.h>

#include "fg_internal.h"

SFG_Proc fgPlatformGetProcAddress(const char *procName) {
  return (SFG_Proc)OSMesaGetProcAddress(procName);
}

GLUTproc fgPlatformGetGLUTProcAddress(const char *procName) {
  (void)procName;
  return NULL;
}
