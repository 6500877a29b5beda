// How the C library's allocator treats the memory a frame gives back.
#include <stdlib.h>  // which, in glibc, defines __GLIBC__
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "scene.h"

void tuneAllocator(void) {
#ifdef __GLIBC__
  // A software OpenGL driver (Mesa's llvmpipe) allocates megabytes for every
  // frame and frees them when the frame is done.  glibc hands the top of its
  // heap back to the system as soon as more than 128 KiB of it is free, and
  // maps larger blocks on their own, so every frame faulted the same pages in
  // again: thousands of page faults a frame at 100 subdivisions, more than
  // half of the frame's time.  Keeping the heap whole (-1: never trim) and
  // serving blocks up to 32 MiB (the most glibc allows on 64-bit systems) from
  // it lets the next frame reuse them.  With a driver that does not allocate
  // per frame nothing changes but that freed memory stays with the process.
  mallopt(M_TRIM_THRESHOLD, -1);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}
