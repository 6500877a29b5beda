// What the start-up leaves behind in the window it opens: the quit menu on
// the right button and the program's own callbacks, each shown by a real X
// event reaching the part of the program that it should.
#include <math.h>
#include <string.h>

#include <functional>

#include <string>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "scene.h"
#include "test_window.h"
#include "viewer_state.h"
#include "x_input.h"
#include "x_windows.h"

namespace {

// The pop-up menu's window while it is shown, else 0.
Window shownMenu() {
  return findTopLevelWindow(glXGetCurrentDisplay(), "freeglut menu", true);
}

// The toolkit's state as the start-up left it, before any test reset it to
// its values at load time.
ViewerState startUpViewer;

class StartUp : public testing::Test {
 protected:
  void SetUp() override {
    static bool first = true;
    openSpheresWindow();
    if (first) startUpViewer = viewerState;
    first = false;
    resetSpheresState();
    movePointer(125, 125);
    drawFrame();
  }
};

TEST_F(StartUp, TheRightButtonOpensAOneEntryMenuAndNeverReachesTheMouseCallback) {
  viewerState.lastButton = 7;  // no GLUT button: shows whether any button event got through
  ASSERT_EQ(shownMenu(), 0ul);
  pressButton(3);
  ASSERT_TRUE(pumpUntil([] { return shownMenu() != 0; })) << "no menu opened";
  releaseButton(3);
  pumpEvents();
  EXPECT_EQ(viewerState.lastButton, 7) << "the right button reached the mouse callback";
  EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 1);

  // A click away from the menu closes it without choosing its entry (which
  // would end this process).
  movePointer(20, 20);
  pressButton(1);
  releaseButton(1);
  EXPECT_TRUE(pumpUntil([] { return shownMenu() == 0; })) << "the menu stayed open";

  // Any other button does reach it.
  movePointer(125, 125);
  viewerState.lastButton = 7;
  pressButton(2);
  releaseButton(2);
  EXPECT_EQ(viewerState.lastButton, GLUT_MIDDLE_BUTTON);
}

// Each callback the start-up registers, shown by an event that only it turns
// into the change seen.
TEST_F(StartUp, EveryInputCallbackIsThePrograms) {
  struct CallbackCase {
    const char *callback;
    std::function<void()> event;
    std::function<bool()> effect;
  };
  const CallbackCase cases[] = {
      {"keyboard: the toolkit's keys", [] { typeKey(XK_x); },
       [] { return viewerState.orientation[0] == 2; }},
      {"keyboard: the scene's keys after the toolkit's", [] { typeKey(XK_Return); },
       [] { return sceneState.filled == 0; }},
      {"special keys", [] { typeKey(XK_Left); }, [] { return viewerState.orientation[1] == -1; }},
      {"mouse and motion: a SHIFT drag turns the camera",
       [] { leftDrag(60, 125, 90, 125, {SHIFT}); },
       [] { return viewerState.cameraRotation[1] == 30; }},
      // 25 pixels of the 250 wide window over 6 units, at a pan gain of 1.
      {"mouse and motion: an ALT drag pans at gain 1", [] { leftDrag(60, 125, 85, 125, {ALT}); },
       [] { return fabsf(viewerState.pan[0] - 0.6f) < 1e-5f; }},
  };
  for (const CallbackCase &c : cases) {
    SCOPED_TRACE(c.callback);
    resetSpheresState();
    viewerState.panGain = startUpViewer.panGain;
    movePointer(125, 125);
    const int frames = framesDrawn();
    c.event();
    EXPECT_TRUE(pumpUntil(c.effect, 2.0));
    EXPECT_GT(framesDrawn(), frames) << "the change asked for no redraw";
  }
}

}  // namespace
