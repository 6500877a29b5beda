/* freeglut's build configuration for emscripten (WebAssembly, musl). */
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define HAVE_SYS_TIME_H 1
#define HAVE_STDBOOL_H 1
#define HAVE_SYS_PARAM_H 1
#define HAVE_FCNTL_H 1
#define HAVE_ERRNO_H 1
#define HAVE_GETTIMEOFDAY 1
#define HAVE_VFPRINTF 1
#define HAVE_STDINT_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_ULONG_LONG 1
/* No X11 in a page: freeglut's own parser reads -geometry. */
#define NEED_XPARSEGEOMETRY_IMPL 1
/* Warnings and errors go to the console (the page's stderr). */
#define FREEGLUT_PRINT_WARNINGS 1
#define FREEGLUT_PRINT_ERRORS 1
