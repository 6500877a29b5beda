// What a demo of its own uses in place of the program's callbacks: the
// ready-made keyboard callback, the quit hook behind Escape and "Quitter",
// and a quit menu that leaves the demo's own menu current.  Keys are real X
// events through the GLUT event loop, in the program's window.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>

#include "test_window.h"
#include "viewer.h"
#include "viewer_state.h"
#include "x_input.h"

namespace {

int hookCalls = 0;
void countingHook(void) {
  hookCalls++;
}

class DemoCallbacks : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
    hookCalls = 0;
    movePointer(125, 125);  // keyboard focus follows the pointer
  }
  void TearDown() override { viewerSetQuitHook(nullptr); }
};

TEST_F(DemoCallbacks, ReadyMadeKeyboardTurnsTheSceneAndRedraws) {
  glutKeyboardFunc(viewerKeyboard);
  const int framesBefore = framesDrawn();
  typeKey('x');
  typeKey('y', {SHIFT});  // arrives as Y
  ASSERT_TRUE(pumpUntil([] { return viewerState.orientation[1] != 0.0f; }))
      << "the keys never reached the toolkit";
  EXPECT_EQ(viewerState.orientation[0], 2.0f);
  EXPECT_EQ(viewerState.orientation[1], -2.0f);
  EXPECT_TRUE(pumpUntil([framesBefore] { return framesDrawn() > framesBefore; }))
      << "no redraw after a key the toolkit took";
}

// With a hook of the demo's own, Escape calls it and the program goes on;
// the key still counts as taken.
TEST_F(DemoCallbacks, EscapeCallsTheQuitHookInPlaceOfExit) {
  glutKeyboardFunc(viewerKeyboard);
  viewerSetQuitHook(countingHook);
  typeKey(XK_Escape);
  ASSERT_TRUE(pumpUntil([] { return hookCalls > 0; })) << "Escape never reached the hook";
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(viewerKeyboardCore(27, 0, 0), 1);
  EXPECT_EQ(hookCalls, 2);
}

TEST_F(DemoCallbacks, QuitterCallsTheQuitHook) {
  viewerSetQuitHook(countingHook);
  viewerQuitMenu(0);
  EXPECT_EQ(hookCalls, 1);
  viewerQuitMenu(1);  // no such entry
  EXPECT_EQ(hookCalls, 1);
}

// Without a window: the death test forks, and a child of a process whose
// OpenGL runs threads of its own may crash in exit before it reports.
TEST(QuitHook, NullHookRestoresTheExitWithStatusZero) {
  hookCalls = 0;
  viewerSetQuitHook(countingHook);
  viewerSetQuitHook(nullptr);
  EXPECT_EXIT(viewerQuit(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(hookCalls, 0);
}

void demoMenu(int) {}

TEST_F(DemoCallbacks, QuitMenuLeavesTheDemosMenuCurrent) {
  const int demosMenu = glutCreateMenu(demoMenu);
  glutAddMenuEntry("the demo's", 1);
  viewerCreateQuitMenu();
  EXPECT_EQ(glutGetMenu(), demosMenu);
}

}  // namespace
