// The finest tessellation the tests ask for, n = 1000, drawn once in the
// program's own window on the real GLUT loop and Mesa: the frame completes,
// without GL errors, and shows the spheres where they belong.  (The other
// input the program is never to be upset by lives with the behaviour it
// bends: empty windows in reshape_test, long labels and bytes without glyph
// in labels_test, window identifiers beyond the font tables in
// label_windows_test, '-' at n = 3 in keys_input_test.)
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <utility>

#include "frame_features.h"
#include "gl_canvas.h"
#include "scene.h"
#include "test_time.h"
#include "test_window.h"

namespace {

class FinestTessellation : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
  void TearDown() override { resetSpheresState(); }
};

// n = 1000 cannot be typed in the time of a test (990 presses of '+'); the
// count is set as the key handler would leave it.  Under llvmpipe the frame
// takes seconds, more in the sanitizer build: the wait for it lasts as long
// as the test's time limit allows, less the time to report.
TEST_F(FinestTessellation, ThousandSubdivisionsDrawOneWholeFrame) {
  sceneState.subdivisions = 1000;
  const int frames = framesDrawn();
  glutPostRedisplay();
  const double wait = waitWithinBudget(600.0);
  ASSERT_TRUE(pumpUntil([frames] { return framesDrawn() > frames; }, wait))
      << "no frame within " << wait << " s";
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), 1);
  const Frame frame = lastFrame();
  // The spheres' centres, 62.5 pixels from the window's centre, are covered;
  // the corners stay background.
  for (auto [x, y] : {std::pair{187, 62}, {62, 187}, {62, 62}, {187, 187}})
    EXPECT_FALSE(isBackground(frame.at(x, y))) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {249, 249}})
    EXPECT_TRUE(isBackground(frame.at(x, y))) << x << "," << y;
}

}  // namespace
