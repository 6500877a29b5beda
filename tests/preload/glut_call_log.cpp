// Preloaded into the real program (LD_PRELOAD) by the start-up sequence
// test: logs each GLUT call of the start-up, with its arguments, to the file
// named by GLUT_CALL_LOG, then passes it on to the real GLUT.  OpenGL call
// recorders (apitrace) do not see GLUT, which is why this exists.
//
// Only the calls the program makes are logged: GLUT's own internal use of
// its entry points (the menu window registers a display callback of GLUT's,
// for instance) is passed on unlogged.
//
// A callback is logged as its address less the program's load address, which
// is the value `nm` shows for the function in the program's file.  When the
// program reaches glutMainLoop the start-up is over: the log is closed and
// the program ends with status 0 instead of entering the loop.
#include <dlfcn.h>
#include <link.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

FILE *logFile() {
  static FILE *file = nullptr;
  if (!file) {
    const char *path = getenv("GLUT_CALL_LOG");
    file = fopen(path ? path : "/dev/null", "w");
  }
  return file;
}

int firstObject(struct dl_phdr_info *info, size_t, void *data) {
  *static_cast<ElfW(Addr) *>(data) = info->dlpi_addr;
  return 1;  // the first object listed is the program itself
}

unsigned long offsetInProgram(const void *function) {
  ElfW(Addr) base = 0;
  dl_iterate_phdr(firstObject, &base);
  return reinterpret_cast<unsigned long>(function) - base;
}

struct Lookup {
  ElfW(Addr) address;
  bool found;
};

int inFirstObject(struct dl_phdr_info *info, size_t, void *data) {
  Lookup *lookup = static_cast<Lookup *>(data);
  for (int i = 0; i < info->dlpi_phnum; i++) {
    const ElfW(Phdr) &segment = info->dlpi_phdr[i];
    const ElfW(Addr) start = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && lookup->address >= start &&
        lookup->address < start + segment.p_memsz)
      lookup->found = true;
  }
  return 1;
}

// Whether the code at this address belongs to the program rather than to a
// library.
bool inProgram(const void *code) {
  Lookup lookup = {reinterpret_cast<ElfW(Addr)>(code), false};
  dl_iterate_phdr(inFirstObject, &lookup);
  return lookup.found;
}

#define FROM_PROGRAM inProgram(__builtin_return_address(0))

template <typename Function>
Function next(const char *name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void logLine(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(logFile(), format, args);
  va_end(args);
  fputc('\n', logFile());
  fflush(logFile());
}

void logCallback(const char *registration, const void *callback) {
  logLine("%s 0x%lx", registration, offsetInProgram(callback));
}

}  // namespace

extern "C" {

void glutInit(int *argc, char **argv) {
  // The command line as the program hands it over, one argument a line.
  if (FROM_PROGRAM) {
    logLine("glutInit %d", *argc);
    for (int i = 1; i < *argc; i++) logLine("  argument %s", argv[i]);
  }
  next<void (*)(int *, char **)>("glutInit")(argc, argv);
}

void glutInitDisplayMode(unsigned int mode) {
  if (FROM_PROGRAM) logLine("glutInitDisplayMode %u", mode);
  next<void (*)(unsigned int)>("glutInitDisplayMode")(mode);
}

void glutInitWindowSize(int width, int height) {
  if (FROM_PROGRAM) logLine("glutInitWindowSize %d %d", width, height);
  next<void (*)(int, int)>("glutInitWindowSize")(width, height);
}

void glutInitWindowPosition(int x, int y) {
  if (FROM_PROGRAM) logLine("glutInitWindowPosition %d %d", x, y);
  next<void (*)(int, int)>("glutInitWindowPosition")(x, y);
}

int glutCreateWindow(const char *title) {
  if (FROM_PROGRAM) logLine("glutCreateWindow %s", title);
  return next<int (*)(const char *)>("glutCreateWindow")(title);
}

// The first and the last OpenGL calls of the scene's render state.
void glClearColor(float r, float g, float b, float a) {
  if (FROM_PROGRAM) logLine("glClearColor");
  next<void (*)(float, float, float, float)>("glClearColor")(r, g, b, a);
}

void glLightfv(unsigned int light, unsigned int name, const float *values) {
  if (FROM_PROGRAM) logLine("glLightfv");
  next<void (*)(unsigned int, unsigned int, const float *)>("glLightfv")(light, name, values);
}

int glutCreateMenu(void (*callback)(int)) {
  if (FROM_PROGRAM) logCallback("glutCreateMenu", reinterpret_cast<const void *>(callback));
  return next<int (*)(void (*)(int))>("glutCreateMenu")(callback);
}

void glutAddMenuEntry(const char *label, int value) {
  if (FROM_PROGRAM) logLine("glutAddMenuEntry %s %d", label, value);
  next<void (*)(const char *, int)>("glutAddMenuEntry")(label, value);
}

void glutAttachMenu(int button) {
  if (FROM_PROGRAM) logLine("glutAttachMenu %d", button);
  next<void (*)(int)>("glutAttachMenu")(button);
}

#define LOGGED_REGISTRATION(name, signature)                                        \
  void name(signature callback) {                                                   \
    if (FROM_PROGRAM) logCallback(#name, reinterpret_cast<const void *>(callback)); \
    next<void (*)(signature)>(#name)(callback);                                     \
  }

typedef void (*ReshapeCallback)(int, int);
typedef void (*KeyboardCallback)(unsigned char, int, int);
typedef void (*SpecialCallback)(int, int, int);
typedef void (*MotionCallback)(int, int);
typedef void (*MouseCallback)(int, int, int, int);
typedef void (*PlainCallback)(void);
LOGGED_REGISTRATION(glutReshapeFunc, ReshapeCallback)
LOGGED_REGISTRATION(glutKeyboardFunc, KeyboardCallback)
LOGGED_REGISTRATION(glutSpecialFunc, SpecialCallback)
LOGGED_REGISTRATION(glutMotionFunc, MotionCallback)
LOGGED_REGISTRATION(glutMouseFunc, MouseCallback)
LOGGED_REGISTRATION(glutIdleFunc, PlainCallback)
LOGGED_REGISTRATION(glutDisplayFunc, PlainCallback)

void glutMainLoop(void) {
  logLine("glutMainLoop");
  fclose(logFile());
  exit(0);
}

}  // extern "C"
