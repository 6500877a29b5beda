// The idle callback: one spin step per call, in single precision, never
// wrapped, and a redisplay requested every time.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "scene.h"
#include "test_window.h"

namespace {

class Idle : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
  void TearDown() override { resetSpheresState(); }
};

// The angles after k idle calls: k single-precision additions of 0.33, 0.44
// and 0.55, each sum rounded to a float.  Worked out apart from the program,
// in exact arithmetic rounded to single precision after every addition; the
// products k * step would be 3.3, 4.4, 5.5 and 330, 440, 550.
struct SpinCase {
  int calls;
  float spin[3];
};
static const SpinCase spinCases[] = {
    {1, {0.330000013f, 0.439999998f, 0.550000012f}},
    {10, {3.29999995f, 4.4000001f, 5.50000048f}},
    {1000, {329.99823f, 440.001984f, 549.994507f}},
};

void PrintTo(const SpinCase &c, std::ostream *out) {
  *out << c.calls << " calls";
}

class IdleSteps : public Idle, public testing::WithParamInterface<SpinCase> {};

TEST_P(IdleSteps, SpinAnglesAreKSinglePrecisionSteps) {
  const SpinCase &c = GetParam();
  for (int i = 0; i < c.calls; i++) idle();
  for (int axis = 0; axis < 3; axis++) EXPECT_EQ(sceneState.spin[axis], c.spin[axis]) << axis;
}

INSTANTIATE_TEST_SUITE_P(Calls, IdleSteps, testing::ValuesIn(spinCases),
                         [](const testing::TestParamInfo<SpinCase> &info) {
                           return std::to_string(info.param.calls) + "_calls";
                         });

class IdleCalls : public Idle {};

// 1000 steps take the angles past 360 degrees: 330, 440 and 550 give or take
// the rounding of the sums, which a product k * step would not show.
TEST_F(IdleCalls, AnglesAreNeverWrappedTo360) {
  for (int i = 0; i < 1000; i++) idle();
  EXPECT_GT(sceneState.spin[1], 360.0f);
  EXPECT_GT(sceneState.spin[2], 360.0f);
  EXPECT_NEAR(sceneState.spin[2], 550.0f, 0.1f);
  EXPECT_NE(sceneState.spin[2], 1000 * 0.55f) << "summed step by step, not multiplied";
}

// glutMainLoopEvent draws only posted redisplays and never calls idle itself,
// so each frame seen here was requested by the idle call before it.
TEST_F(IdleCalls, EachCallRequestsOneFrameWithTheNewAngles) {
  // Let any redisplay still pending from earlier go through first.
  pumpUntil([] { return false; }, 0.2);
  const int quiet = framesDrawn();
  for (int i = 0; i < 5; i++) pumpEvents();
  ASSERT_EQ(framesDrawn(), quiet) << "frames are drawn without being asked for";

  Frame previous = lastFrame();
  for (int call = 1; call <= 5; call++) {
    const int before = framesDrawn();
    idle();
    ASSERT_TRUE(pumpUntil([before] { return framesDrawn() > before; }))
        << "idle call " << call << " requested no frame";
    EXPECT_EQ(framesDrawn(), before + 1);
    const Frame frame = lastFrame();
    EXPECT_FALSE(frame.rgb == previous.rgb)
        << "the frame after idle call " << call << " shows the spheres where they were";
    previous = frame;
  }
}

}  // namespace
