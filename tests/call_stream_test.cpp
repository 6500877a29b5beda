// The OpenGL calls the real program makes, in order, recorded with apitrace
// from start to Escape: the render state set-up, the first reshape and whole
// frames.
#include <gtest/gtest.h>

#include <cmath>

#include "call_recording.h"

namespace {

class CallStream : public testing::Test {
 protected:
  // One run of the program for every test of the build.
  static const ProgramRecording &recording() {
    static const ProgramRecording run = sharedSpheresRecording();
    return run;
  }
  static const std::vector<GlCall> &calls() {
    static const std::vector<GlCall> program = programCalls(recording());
    return program;
  }
  void SetUp() override {
    ASSERT_TRUE(recording().ended) << recording().failure;
    ASSERT_FALSE(calls().empty()) << recording().failure;
  }
  static size_t indexOf(const char *name, size_t from = 0) {
    for (size_t i = from; i < calls().size(); i++)
      if (calls()[i].name == name) return i;
    return calls().size();
  }
};

struct ExpectedCall {
  const char *name;
  const char *args;
};

void expectCalls(const std::vector<GlCall> &calls, size_t first, const ExpectedCall *expected,
                 size_t count) {
  for (size_t i = 0; i < count; i++) {
    ASSERT_LT(first + i, calls.size()) << "the recording ends before " << expected[i].name;
    EXPECT_EQ(calls[first + i].name, expected[i].name)
        << "call " << i << ": " << calls[first + i].text;
    EXPECT_EQ(calls[first + i].argText(), expected[i].args)
        << "call " << i << ": " << calls[first + i].text;
  }
}

TEST_F(CallStream, ProgramEndsWithStatusZeroOnEscape) {
  EXPECT_EQ(recording().exitStatus, 0);
}

// initScene is the first code to touch OpenGL, and nothing else touches it
// before the first reshape: the menu, the view volume and the pan gain make
// no GL calls.  The dump names the texture parameters' float values 10497 and
// 9728 by their enumerants.
TEST_F(CallStream, StartUpSetsTheRenderStateInOrder) {
  const ExpectedCall initScene[] = {
      {"glClearColor", "0.75, 0.75, 0.75, 0"},
      {"glShadeModel", "GL_SMOOTH"},
      {"glEnable", "GL_NORMALIZE"},
      {"glEnable", "GL_DEPTH_TEST"},
      {"glEnable", "GL_LIGHTING"},
      {"glEnable", "GL_LIGHT0"},
      {"glEnable", "GL_LIGHT1"},
      {"glEnable", "GL_LIGHT2"},
      {"glPixelStorei", "GL_UNPACK_ALIGNMENT, 1"},
      {"glTexImage2D", "GL_TEXTURE_2D, 0, 3, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, blob(192)"},
      {"glTexParameterf", "GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT"},
      {"glTexParameterf", "GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT"},
      {"glTexParameterf", "GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST"},
      {"glTexParameterf", "GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST"},
      {"glLightfv", "GL_LIGHT0, GL_POSITION, {1, 1, 1, 0}"},
      {"glLightfv", "GL_LIGHT0, GL_DIFFUSE, {0, 1, 0, 1}"},
      {"glLightfv", "GL_LIGHT1, GL_POSITION, {-1, 1, 1, 0}"},
      {"glLightfv", "GL_LIGHT1, GL_DIFFUSE, {0, 0, 1, 1}"},
      {"glLightfv", "GL_LIGHT2, GL_POSITION, {0, -1, 1, 0}"},
      {"glLightfv", "GL_LIGHT2, GL_DIFFUSE, {1, 0, 0, 1}"},
  };
  const size_t count = sizeof initScene / sizeof initScene[0];
  expectCalls(calls(), 0, initScene, count);
  ASSERT_GT(calls().size(), count);
  EXPECT_EQ(calls()[count].name, "glViewport") << "after the render state: " << calls()[count].text;
}

// GLUT reshapes the window once when it is first shown, before the first
// frame: the viewport and the program's -3..3 volume, depth -500..500.
TEST_F(CallStream, FirstReshapeComesBeforeTheFirstFrame) {
  const size_t first = indexOf("glViewport");
  const ExpectedCall reshape[] = {
      {"glViewport", "0, 0, 250, 250"}, {"glMatrixMode", "GL_PROJECTION"},
      {"glLoadIdentity", ""},           {"glOrtho", "-3, 3, -3, 3, -500, 500"},
      {"glMatrixMode", "GL_MODELVIEW"}, {"glLoadIdentity", ""},
  };
  const size_t count = sizeof reshape / sizeof reshape[0];
  expectCalls(calls(), first, reshape, count);
  ASSERT_GT(calls().size(), first + count);
  EXPECT_EQ(calls()[first + count].name, "glClear");
}

// ------------------------------------------------------------------ frames

// The calls of one frame, from glClear up to its buffer swap, walked through
// in order.
class Walk {
 public:
  Walk(const std::vector<GlCall> &calls, size_t begin, size_t end)
      : calls(calls), at(begin), end(end) {}

  bool done() const { return at >= end; }
  const GlCall &peek() const { return calls[at]; }
  // Takes the next call; it must be `name` (with exactly `args`, when given).
  ::testing::AssertionResult take(const std::string &name, const char *args = nullptr) {
    if (done()) return ::testing::AssertionFailure() << "the frame ended before " << name;
    const GlCall &call = calls[at];
    if (call.name != name || (args && call.argText() != args))
      return ::testing::AssertionFailure()
             << "expected " << name << "(" << (args ? args : "...") << "), got " << call.text;
    last = &call;
    at++;
    return ::testing::AssertionSuccess();
  }
  // Takes a glRotatef about the given axis; its angle goes to *angle.
  ::testing::AssertionResult takeRotation(int axis, double *angle) {
    ::testing::AssertionResult result = take("glRotatef");
    if (!result) return result;
    for (int k = 0; k < 3; k++)
      if (last->number(1 + k) != (k == axis ? 1 : 0))
        return ::testing::AssertionFailure() << "rotation about the wrong axis: " << last->text;
    *angle = last->number(0);
    return result;
  }
  // Takes one glBegin ... glEnd block; *vertices counts its glVertex3f.
  ::testing::AssertionResult takeStrip(int *vertices) {
    ::testing::AssertionResult result = take("glBegin", "GL_QUAD_STRIP");
    if (!result) return result;
    *vertices = 0;
    while (!done() && peek().name != "glEnd") *vertices += calls[at++].name == "glVertex3f";
    return take("glEnd");
  }
  // Skips calls up to, not including, the next name(args).
  std::vector<const GlCall *> skipTo(const std::string &name, const std::string &args) {
    std::vector<const GlCall *> skipped;
    while (!done() && (peek().name != name || peek().argText() != args))
      skipped.push_back(&calls[at++]);
    return skipped;
  }
  const GlCall &taken() const { return *last; }

 private:
  const std::vector<GlCall> &calls;
  size_t at, end;
  const GlCall *last = nullptr;
};

enum { X, Y, Z };
struct Placement {
  double x, y;
  int axes[3];  // spin axes in call order: angle A turns about X, B about Y, C about Z
};
static const Placement placements[] = {
    {1.5, 1.5, {X, Y, Z}},
    {-1.5, -1.5, {Y, Z, X}},
    {-1.5, 1.5, {Z, X, Y}},
    {1.5, -1.5, {Y, X, Z}},
};

// What one frame showed: the spin angles A, B, C each sphere was drawn with.
struct FrameSpin {
  double angles[4][3];  // per sphere, per axis X, Y, Z
};

// Walks one whole frame in the order the program fixes and returns the spin
// angles it used.  Stops at the first call out of place.
void walkFrame(Walk &walk, FrameSpin *spin) {
  double angle = 0;
  ASSERT_TRUE(walk.take("glClear"));
  EXPECT_NE(walk.taken().argText().find("GL_COLOR_BUFFER_BIT"), std::string::npos);
  EXPECT_NE(walk.taken().argText().find("GL_DEPTH_BUFFER_BIT"), std::string::npos);
  ASSERT_TRUE(walk.take("glPushMatrix"));

  // The viewer's camera at rest: pan, three rotations, zoom; then the scene
  // orientation, three rotations.
  ASSERT_TRUE(walk.take("glTranslatef", "0, 0, 0"));
  for (int axis : {X, Y, Z}) {
    ASSERT_TRUE(walk.takeRotation(axis, &angle));
    EXPECT_EQ(angle, 0);
  }
  ASSERT_TRUE(walk.take("glScalef", "1, 1, 1"));
  for (int axis : {X, Y, Z}) {
    ASSERT_TRUE(walk.takeRotation(axis, &angle));
    EXPECT_EQ(angle, 0);
  }

  // The reference axes, drawn before the spheres: three lines.
  int lines = 0, pushes = 0;
  for (const GlCall *call : walk.skipTo("glEnable", "GL_TEXTURE_2D")) {
    lines += call->name == "glBegin" && call->argText() == "GL_LINES";
    pushes += (call->name == "glPushMatrix") - (call->name == "glPopMatrix");
    EXPECT_NE(call->argText(), "GL_QUAD_STRIP") << "a sphere among the axes";
  }
  EXPECT_EQ(lines, 3) << "three axis lines";
  EXPECT_EQ(pushes, 0) << "the axes leave the matrix stack as they found it";
  ASSERT_TRUE(walk.take("glEnable", "GL_TEXTURE_2D"));

  for (int s = 0; s < 4; s++) {
    SCOPED_TRACE("sphere " + std::to_string(s + 1));
    const Placement &p = placements[s];
    ASSERT_TRUE(walk.take("glPushMatrix"));
    ASSERT_TRUE(walk.take("glTranslatef"));
    EXPECT_EQ(walk.taken().number(0), p.x);
    EXPECT_EQ(walk.taken().number(1), p.y);
    EXPECT_EQ(walk.taken().number(2), 0);
    for (int axis : p.axes) ASSERT_TRUE(walk.takeRotation(axis, &spin->angles[s][axis]));
    for (int strip = 0; strip < 10; strip++) {
      int vertices = 0;
      ASSERT_TRUE(walk.takeStrip(&vertices)) << "strip " << strip;
      EXPECT_EQ(vertices, 22) << "strip " << strip;
    }
    ASSERT_TRUE(walk.take("glPopMatrix"));
  }
  ASSERT_TRUE(walk.take("glDisable", "GL_TEXTURE_2D"));
  ASSERT_TRUE(walk.take("glPopMatrix"));
  ASSERT_TRUE(walk.take("glFlush"));
  // glutSwapBuffers may flush again before it swaps; nothing else comes.
  while (!walk.done() && walk.peek().name == "glFlush") ASSERT_TRUE(walk.take("glFlush"));
  ASSERT_TRUE(walk.take("glXSwapBuffers"));
}

class RecordedFrames : public CallStream {
 protected:
  // Every whole frame of the recording, each from its glClear to its swap.
  static const std::vector<std::pair<size_t, size_t>> &frames() {
    static const std::vector<std::pair<size_t, size_t>> found = [] {
      std::vector<std::pair<size_t, size_t>> ranges;
      for (size_t begin = indexOf("glClear"); begin < calls().size();
           begin = indexOf("glClear", begin + 1)) {
        const size_t swap = indexOf("glXSwapBuffers", begin);
        if (swap == calls().size()) break;
        ranges.push_back({begin, swap + 1});
      }
      return ranges;
    }();
    return found;
  }
  // The spin each whole frame was drawn with.
  static std::vector<FrameSpin> spins() {
    std::vector<FrameSpin> all;
    for (const auto &[begin, end] : frames()) {
      Walk walk(calls(), begin, end);
      FrameSpin spin;
      walkFrame(walk, &spin);
      if (testing::Test::HasFatalFailure()) break;
      all.push_back(spin);
    }
    return all;
  }
};

TEST_F(RecordedFrames, EveryFrameMakesItsCallsInTheFixedOrder) {
  ASSERT_FALSE(frames().empty()) << "no whole frame was recorded";
  for (size_t f = 0; f < frames().size(); f++) {
    SCOPED_TRACE("frame " + std::to_string(f + 1) + " of " + std::to_string(frames().size()));
    Walk walk(calls(), frames()[f].first, frames()[f].second);
    FrameSpin spin;
    walkFrame(walk, &spin);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(walk.done()) << "calls after the swap: " << walk.peek().text;
  }
}

// All four spheres use the same three angles, each in its own order.
TEST_F(RecordedFrames, SpheresTurnByTheSameAnglesEachInItsOwnOrder) {
  const std::vector<FrameSpin> all = spins();
  ASSERT_FALSE(all.empty());
  for (size_t f = 0; f < all.size(); f++)
    for (int s = 1; s < 4; s++)
      for (int axis : {X, Y, Z})
        EXPECT_EQ(all[f].angles[s][axis], all[f].angles[0][axis])
            << "frame " << f + 1 << ", sphere " << s + 1 << ", axis " << axis;
}

// How far the angle after k idle steps may stray from the decimal k * step:
// the float step is off by at most half a unit in its last place (2^-24 of
// it), k times over; each of the k single-precision sums rounds by at most
// 2^-24 of itself, i * step at the i-th; and the dump prints seven
// significant digits.  (The exact sums are pinned in idle_test.)
double straying(int k, double step) {
  const double unit = std::ldexp(1.0, -24);
  return 1.01 * step * unit * (k + k * (k + 1) / 2.0) + 5e-7 * k * step + 1e-9;
}

// The spin never advances by itself: each idle call adds one step to all
// three angles and asks for the next frame, so consecutive frames are one
// idle step apart.
TEST_F(RecordedFrames, ConsecutiveFramesAreOneIdleStepApart) {
  const std::vector<FrameSpin> all = spins();
  ASSERT_GE(all.size(), 2u) << "too few frames recorded";
  int previous = -1;
  for (size_t f = 0; f < all.size(); f++) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    const double *angles = all[f].angles[0];
    // The steps differ by far more than the sums stray: k is unambiguous.
    const int k = (int)std::lround(angles[X] / 0.33);
    EXPECT_NEAR(angles[X], k * 0.33, straying(k, 0.33));
    EXPECT_NEAR(angles[Y], k * 0.44, straying(k, 0.44));
    EXPECT_NEAR(angles[Z], k * 0.55, straying(k, 0.55));
    if (previous >= 0) {
      EXPECT_EQ(k, previous + 1);
    }
    previous = k;
  }
}

}  // namespace
