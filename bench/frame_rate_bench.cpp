// Frames per second of the program's own frame against what a user of
// OpenGL and GLUT would draw instead, in one window with the program's
// render state, and the ratios between them.
//
//   ours   the program's display: clear, camera, axes and labels, the four
//          spheres sent vertex by vertex, swap
//   bare   the program's display without the axes and their labels: what
//          the rest of the frame costs on top of the spheres
//   empty  clear and swap: what this window costs with nothing in it
//   glu    the same frame with gluSphere (texture coordinates on)
//   solid  the same frame with glutSolidSphere
//   list   the same frame with the program's own mesh compiled once into a
//          display list: the same pixels without per-frame vertex submission
//
// Every frame ends with glFinish and is timed on the wall clock, so the work
// of the rasterizer's threads counts.  Between frames the spin advances by
// attitudeStride steps of the program's idle callback: how many pixels are
// shaded and then hidden depends on the spheres' attitude (the far side drawn
// first is shaded in vain), so every method is timed over the same spread of
// attitudes, however few frames it draws.  Besides Google Benchmark's flags:
//
//   --untuned          leave the C library's allocator as it comes
//   --frames=N         exactly N frames per benchmark (for callgrind)
//   --samples=N        N untimed frames per benchmark before the timed ones,
//                      which count its fragments (16 by default; the smoke
//                      test's one is enough to show the counting works)
//   --summary_csv=F    also write the per-n table as CSV to F
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES  // glBeginQuery, to count the fragments of a frame
#include <GL/freeglut.h>
#include <GL/glu.h>

#include "scene.h"
#include "viewer.h"

static const int subdivisionCounts[] = {3, 10, 30, 100, 200};
// Idle steps between two timed frames: 32, 42.7 and 53.4 degrees.
static const int attitudeStride = 97;
// Untimed frames per benchmark, over as many attitudes (--samples).
static int sampledFrames = 16;

// ---------------------------------------------------------------------------
// The frames

static GLUquadric *quadric;
static std::map<int, GLuint> sphereLists;  // the program's mesh for each n

static void drawGluSphere(int n) {
  gluSphere(quadric, 1.0, n, n);
}
static void drawSolidSphere(int n) {
  glutSolidSphere(1.0, n, n);
}
static void callSphereList(int n) {
  glCallList(sphereLists[n]);
}

static void emptyDisplay(void) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glutSwapBuffers();
}

// The four spheres drawn by drawOne in the program's view, into the back
// buffer: the program's frame with the call that draws the axes and labels
// left out, and without its swap.
static void drawBareFrame(void (*drawOne)(int n)) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  viewerApplyCamera();
  viewerApplyOrientation();
  drawSpheres(drawOne);
  glPopMatrix();
}

// The program's frame with the call that draws the axes and labels left out.
static void bareDisplay(void) {
  drawBareFrame(drawSphere);
  glFlush();
  glutSwapBuffers();
}

enum Method { ours, empty, glu, solid, list, bare, methodCount };
static const char *const methodNames[methodCount] = {"ours",  "empty", "glu",
                                                     "solid", "list",  "bare"};

// One whole frame, finished.
static void frame(Method method) {
  switch (method) {
    case ours:
      display();
      break;
    case empty:
      emptyDisplay();
      break;
    case glu:
      displayWith(drawGluSphere);
      break;
    case solid:
      displayWith(drawSolidSphere);
      break;
    case list:
      displayWith(callSphereList);
      break;
    case bare:
      bareDisplay();
      break;
    case methodCount:
      break;
  }
  glFinish();
}

// The frames the benchmarks time, under a name of their own that callgrind's
// --toggle-collect=benchFrame* can find.  Nothing else calls it.
__attribute__((noinline)) void benchFrame(Method method) {
  frame(method);
}

// ---------------------------------------------------------------------------
// The window

static int windowFrames = 0;
static void countingDisplay(void) {
  display();
  windowFrames++;
}

// The program's own start-up, then the event loop until the window is mapped,
// sized and has drawn once (which also builds the label fonts).
static bool openWindow(void) {
  const char *name = getenv("DISPLAY");
  if (!name || !*name) {
    fprintf(stderr,
            "frame_rate_bench draws in a real window: set DISPLAY (scripts/bench.sh "
            "starts a virtual one)\n");
    return false;
  }
  static char program[] = "frame_rate_bench";
  static char *argv[] = {program, nullptr};
  int argc = 1;
  startSpheres(&argc, argv);
  glutDisplayFunc(countingDisplay);
  for (int pass = 0; pass < 5000 && windowFrames == 0; pass++) {
    glutPostRedisplay();
    glutMainLoopEvent();
  }
  if (windowFrames == 0) {
    fprintf(stderr, "the window never drew its first frame\n");
    return false;
  }
  quadric = gluNewQuadric();
  gluQuadricTexture(quadric, GL_TRUE);
  for (int n : subdivisionCounts) {
    sphereLists[n] = glGenLists(1);
    glNewList(sphereLists[n], GL_COMPILE);
    drawSphere(n);
    glEndList();
  }
  return true;
}

// The four spheres drawn by drawOne in the program's view, read back before
// any swap: after a swap the back buffer's contents are undefined.
static std::vector<unsigned char> spherePixels(void (*drawOne)(int n)) {
  drawBareFrame(drawOne);
  std::vector<unsigned char> rgb(250 * 250 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, 250, 250, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// The list frame is the geometry bound only if it draws what the program's
// frame draws: a display list must replay the mesh exactly.  The rest of the
// two frames is the same code.
static bool checkListMatchesOurs(void) {
  const SceneState saved = sceneState;
  bool same = true;
  for (int n : {3, 10, 30}) {
    sceneState.subdivisions = n;
    for (int step = 0; step < 90; step++) idle();  // attitudes where rotation order shows
    if (spherePixels(drawSphere) != spherePixels(callSphereList)) {
      fprintf(stderr, "the list frame differs from the program's frame at n = %d\n", n);
      same = false;
    }
  }
  sceneState = saved;
  return same;
}

// ---------------------------------------------------------------------------
// The benchmarks

static long minorFaults(void) {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);  // every thread, the rasterizer's included
  return usage.ru_minflt;
}

static void nextAttitude(void) {
  for (int step = 0; step < attitudeStride; step++) idle();
}

// Fragments that passed the depth test in one frame, the hidden ones drawn
// before what hides them included: the rasterizer's work apart from vertices.
static double fragmentsOf(Method method) {
  static GLuint query;
  if (!query) glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  frame(method);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint samples = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
  return samples;
}

static void frameBenchmark(benchmark::State &state, Method method) {
  glutMainLoopEvent();  // keep up with the X server between benchmarks
  sceneState.subdivisions = (int)state.range(0);
  sceneState.spin[0] = sceneState.spin[1] = sceneState.spin[2] = 0.0f;
  // Untimed frames first: the first at this n may allocate and compile for
  // good.  They count the fragments, on average over the attitudes timed.
  double fragments = 0.0;
  for (int k = 0; k < sampledFrames; k++, nextAttitude())
    fragments += fragmentsOf(method) / sampledFrames;
  sceneState.spin[0] = sceneState.spin[1] = sceneState.spin[2] = 0.0f;
  const long faultsBefore = minorFaults();
  for (auto _ : state) {
    nextAttitude();
    benchFrame(method);
  }
  const long faults = minorFaults() - faultsBefore;
  state.counters["fps"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["faults/frame"] =
      benchmark::Counter((double)faults, benchmark::Counter::kAvgIterations);
  state.counters["fragments"] = fragments;
}

// ---------------------------------------------------------------------------
// The summary: median frames per second of each method and n, and the ratios

struct Summary : benchmark::ConsoleReporter {
  Summary() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  bool tuned = true;
  std::map<std::string, std::map<int, std::vector<double>>> fps;  // method, n: one per repetition
  std::map<std::string, std::map<int, std::vector<double>>> faults;

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      const std::string method = name.substr(0, slash);
      const int n = atoi(name.c_str() + slash + 1);
      fps[method][n].push_back(run.iterations / run.real_accumulated_time);
      auto counter = run.counters.find("faults/frame");
      if (counter != run.counters.end()) faults[method][n].push_back(counter->second.value);
    }
  }

  static double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  }
  double medianFps(const char *method, int n) { return median(fps[method][n]); }
  static double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

  // The axes and labels' share of the frame is the time ours takes beyond
  // bare, in microseconds.
  static double extraMicroseconds(double fps, double bareFps) {
    return fps > 0 && bareFps > 0 ? 1e6 / fps - 1e6 / bareFps : 0.0;
  }

  void print(FILE *out, bool csv) {
    if (csv) {
      fprintf(out,
              "n,ours,empty,glu,solid,list,ours_faults_per_frame,ours/glu,ours/solid,"
              "ours/list,ours/empty,bare,ours/bare,axes_us\n");
    } else {
      fprintf(out, "\nMedian frames per second%s\n", tuned ? "" : " (allocator untuned)");
      fprintf(out, "%5s %9s %9s %9s %9s %9s %9s %8s %9s %10s %9s %10s %9s %8s\n", "n", "ours",
              "empty", "glu", "solid", "list", "bare", "faults/f", "ours/glu", "ours/solid",
              "ours/list", "ours/empty", "ours/bare", "axes_us");
    }
    for (int n : subdivisionCounts) {
      double value[methodCount];
      for (int m = 0; m < methodCount; m++) value[m] = medianFps(methodNames[m], n);
      if (value[ours] == 0.0) continue;
      const double oursFaults = median(faults["ours"][n]);
      const double axes = extraMicroseconds(value[ours], value[bare]);
      if (csv)
        fprintf(out, "%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%.3f,%.3f,%.3f,%.3f,%.1f,%.3f,%.1f\n", n,
                value[ours], value[empty], value[glu], value[solid], value[list], oursFaults,
                ratio(value[ours], value[glu]), ratio(value[ours], value[solid]),
                ratio(value[ours], value[list]), ratio(value[ours], value[empty]), value[bare],
                ratio(value[ours], value[bare]), axes);
      else
        fprintf(out,
                "%5d %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %8.1f %9.2f %10.2f %9.2f %10.2f %9.2f "
                "%8.1f\n",
                n, value[ours], value[empty], value[glu], value[solid], value[list], value[bare],
                oursFaults, ratio(value[ours], value[glu]), ratio(value[ours], value[solid]),
                ratio(value[ours], value[list]), ratio(value[ours], value[empty]),
                ratio(value[ours], value[bare]), axes);
    }
  }
};

// ---------------------------------------------------------------------------

int main(int argc, char **argv) {
  // This benchmark's own flags first: the allocator is set up before anything
  // else allocates, as in the program's main.
  bool tuned = true;
  long frames = 0;
  const char *summaryCsv = nullptr;
  int kept = 1;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--untuned") == 0)
      tuned = false;
    else if (strncmp(argv[i], "--frames=", 9) == 0)
      frames = atol(argv[i] + 9);
    else if (strncmp(argv[i], "--samples=", 10) == 0)
      sampledFrames = std::max(1, atoi(argv[i] + 10));
    else if (strncmp(argv[i], "--summary_csv=", 14) == 0)
      summaryCsv = argv[i] + 14;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  if (tuned) tuneAllocator();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!openWindow()) return 1;
  if (!checkListMatchesOurs()) return 1;

  for (int m = 0; m < methodCount; m++) {
    benchmark::internal::Benchmark *family = benchmark::RegisterBenchmark(
        methodNames[m], [m](benchmark::State &state) { frameBenchmark(state, (Method)m); });
    for (int n : subdivisionCounts) family->Arg(n);
    family->UseRealTime()->Unit(benchmark::kMillisecond);
    if (frames > 0) family->Iterations(frames);
  }

  printf("renderer: %s, OpenGL %s, allocator %s\n", (const char *)glGetString(GL_RENDERER),
         (const char *)glGetString(GL_VERSION), tuned ? "tuned" : "untuned");
  Summary summary;
  summary.tuned = tuned;
  benchmark::RunSpecifiedBenchmarks(&summary);
  summary.print(stdout, false);
  if (summaryCsv) {
    FILE *out = fopen(summaryCsv, "w");
    if (!out) {
      perror(summaryCsv);
      return 1;
    }
    summary.print(out, true);
    fclose(out);
  }
  benchmark::Shutdown();
  return 0;
}
