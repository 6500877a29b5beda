// Preloaded into the real Linux program (LD_PRELOAD) by the browser test, so
// that its frames can be compared with the web page's at the same spin: the
// page's idle runs only when the test lets an animation frame through, and
// this does the same for freeglut's idle.
//
// The program's idle callback is registered behind a gate.  The file named by
// SPHERES_IDLE_GATE holds how many idle steps the program may have taken so
// far (a number the test raises); while they are taken, the gate passes the
// program's idle on, one step per call, and otherwise sleeps a little and
// returns.  After each buffer swap the file named by SPHERES_IDLE_REPORT is
// rewritten with "STEPS SWAPS": the idle steps taken and the swaps since the
// last of them, so the test knows when the frame of a step is on screen.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

void (*programIdle)(void) = nullptr;
long stepsTaken = 0;
long swapsSinceStep = 0;

template <typename Function>
Function next(const char *name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

long stepsAllowed() {
  const char *path = getenv("SPHERES_IDLE_GATE");
  FILE *file = path ? fopen(path, "r") : nullptr;
  long allowed = 0;
  if (file) {
    if (fscanf(file, "%ld", &allowed) != 1) allowed = 0;
    fclose(file);
  }
  return allowed;
}

void report() {
  const char *path = getenv("SPHERES_IDLE_REPORT");
  if (!path) return;
  // Written whole under another name, then renamed: a reader never sees half.
  char partial[4096];
  snprintf(partial, sizeof partial, "%s.partial", path);
  FILE *file = fopen(partial, "w");
  if (!file) return;
  fprintf(file, "%ld %ld\n", stepsTaken, swapsSinceStep);
  fclose(file);
  rename(partial, path);
}

void gatedIdle(void) {
  if (programIdle && stepsTaken < stepsAllowed()) {
    stepsTaken++;
    swapsSinceStep = 0;
    programIdle();
  } else {
    usleep(5000);  // freeglut calls idle again at once: no busy loop
  }
}

}  // namespace

extern "C" void glutIdleFunc(void (*callback)(void)) {
  static void (*registerIdle)(void (*)(void)) = next<void (*)(void (*)(void))>("glutIdleFunc");
  programIdle = callback;
  registerIdle(callback ? gatedIdle : nullptr);
}

extern "C" void glutSwapBuffers(void) {
  static void (*swap)(void) = next<void (*)(void)>("glutSwapBuffers");
  swap();
  swapsSinceStep++;
  report();
}
