// The idle callback: one spin step per call, in single precision, never
// wrapped, and a redisplay requested every time.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "scene.h"
#include "test_window.h"

namespace {

class Idle : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
  void TearDown() override { resetSpheresState(); }
};

// k single-precision additions of the step, each sum rounded to a float.
float afterSteps(int k, float step) {
  float angle = 0.0f;
  for (int i = 0; i < k; i++) angle = angle + step;
  return angle;
}

TEST_P(Idle, SpinAnglesAreKSinglePrecisionSteps) {
  const int k = GetParam();
  for (int i = 0; i < k; i++) idle();
  EXPECT_EQ(sceneState.spin[0], afterSteps(k, 0.33f));
  EXPECT_EQ(sceneState.spin[1], afterSteps(k, 0.44f));
  EXPECT_EQ(sceneState.spin[2], afterSteps(k, 0.55f));
}

INSTANTIATE_TEST_SUITE_P(Calls, Idle, testing::Values(1, 10, 1000),
                         [](const testing::TestParamInfo<int> &info) {
                           return std::to_string(info.param) + "_calls";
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
