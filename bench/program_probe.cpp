// Measures the real program as a user starts it, from inside its process.
// Loaded with LD_PRELOAD, it wraps two calls that the program makes into
// shared libraries:
//
//   glutSwapBuffers  counts frames.  After the first it prints the time since
//                    SPHERES_PROBE_T0 (CLOCK_REALTIME nanoseconds taken just
//                    before exec) and types keypad '+' or '-' into the window
//                    as real X key events (XTest), as many as take the spheres
//                    from the program's 10 subdivisions to SPHERES_PROBE_N.
//                    After SPHERES_PROBE_WARMUP frames (default 50, time enough
//                    for GLUT to take the keys) it measures SPHERES_PROBE_FRAMES
//                    frames (default 200), prints their rate, page faults and
//                    the peak resident memory, and ends the program with
//                    exit(0), as its quit menu does.
//   mallopt          is ignored when SPHERES_PROBE_UNTUNED=1, so the same
//                    binary also shows the program without its allocator
//                    settings.
//
// The report goes to standard error as "probe: key=value ..." lines.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <GL/glx.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

static double nowNs(void) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1e9 + now.tv_nsec;
}

static long envNumber(const char *name, long fallback) {
  const char *value = getenv(name);
  return value && *value ? atol(value) : fallback;
}

template <typename Function>
static Function next(const char *name) {
  return (Function)dlsym(RTLD_NEXT, name);
}

// The pointer goes into the window first: with no window manager the
// keyboard focus follows it.
static void typeSubdivisionKeys(long target) {
  Display *display = glXGetCurrentDisplay();
  XWarpPointer(display, None, glXGetCurrentDrawable(), 0, 0, 0, 0, 125, 125);
  const KeyCode key = XKeysymToKeycode(display, target > 10 ? XK_KP_Add : XK_KP_Subtract);
  for (long n = 10; n != target && (target > 10 || n > 3); n += target > 10 ? 1 : -1) {
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
  }
  XSync(display, False);
}

extern "C" int mallopt(int param, int value) {
  if (envNumber("SPHERES_PROBE_UNTUNED", 0)) return 1;
  return next<int (*)(int, int)>("mallopt")(param, value);
}

static long minorFaults(void) {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

extern "C" void glutSwapBuffers(void) {
  static void (*swap)(void) = next<void (*)(void)>("glutSwapBuffers");
  static long frames = 0;
  static const long warmup = envNumber("SPHERES_PROBE_WARMUP", 50);
  static const long measured = envNumber("SPHERES_PROBE_FRAMES", 200);
  static double start;
  static long startFaults;

  swap();
  frames++;
  if (frames == 1) {
    glFinish();
    const double t0 = (double)envNumber("SPHERES_PROBE_T0", 0);
    if (t0 > 0) fprintf(stderr, "probe: first_frame_ms=%.1f\n", (nowNs() - t0) / 1e6);
    typeSubdivisionKeys(envNumber("SPHERES_PROBE_N", 10));
  }
  if (frames == warmup) {
    glFinish();
    start = nowNs();
    startFaults = minorFaults();
  }
  if (frames == warmup + measured) {
    glFinish();
    const double seconds = (nowNs() - start) / 1e9;
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    fprintf(stderr,
            "probe: n=%ld untuned=%ld frames=%ld fps=%.1f faults_per_frame=%.1f maxrss_kib=%ld\n",
            envNumber("SPHERES_PROBE_N", 10), envNumber("SPHERES_PROBE_UNTUNED", 0), measured,
            measured / seconds, (double)(usage.ru_minflt - startFaults) / measured,
            usage.ru_maxrss);
    exit(0);
  }
}
