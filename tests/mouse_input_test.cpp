// Mouse interaction through real X input events (XTest) in the program's own
// window, handled by the real GLUT event loop with every callback the program
// registers, the special-key callback included: a modifier key pressed alone
// reaches it as a special key and rewrites the mode like any other key.
#include <math.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include <GL/glut.h>
#include <X11/keysym.h>

#include "frame_features.h"
#include "modifier_cases.h"
#include "test_window.h"
#include "viewer_state.h"
#include "x_input.h"

namespace {

// X button numbers; the right button (3) opens the quit menu and is left alone.
enum { LEFT_BUTTON = 1, MIDDLE_BUTTON = 2 };

// The zoom factor of one pixel of vertical drag: 1.02 to the power 1 / 5,
// the float nearest to 1.00396836 (unit/drag_arithmetic_test.cpp has more).
static const float onePixelZoom = 1.00396836f;

// Pumps the event loop for a while, so that a redisplay posted by any of the
// events sent so far would have been drawn.
void pumpAWhile() {
  pumpUntil([] { return false; }, 0.1);
}

// Moves the pointer in single-pixel steps, as leftDrag does, and calls
// afterEach(x, y, dx, dy) with the position and the step of each motion event
// once the window has handled it.
template <typename Step>
void stepPointer(int x0, int y0, int x1, int y1, Step afterEach) {
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    const int dx = (x1 > x) - (x1 < x), dy = (y1 > y) - (y1 < y);
    x += dx;
    y += dy;
    movePointer(x, y);
    afterEach(x, y, dx, dy);
  }
}

void stepPointer(int x0, int y0, int x1, int y1) {
  stepPointer(x0, y0, x1, y1, [](int, int, int, int) {});
}

}  // namespace

class MouseInput : public testing::Test {
 protected:
  void SetUp() override { openWindowForInput(); }
  void TearDown() override {
    // A failed test may stop with keys or buttons still down.
    if (HasFailure()) {
      releaseButton(MIDDLE_BUTTON);
      releaseButton(LEFT_BUTTON);
      releaseModifiers({ALT, CTRL, SHIFT});
    }
  }
};

TEST_F(MouseInput, LeftPressDecodesTheModifiersHeldAtTheButtonEvent) {
  for (const ModifierCase &c : modifierCases) {
    SCOPED_TRACE(c.name);
    resetSpheresState();
    movePointer(90, 110);
    holdModifierSet(c.held);
    // The last modifier key, pressed alone, came as a special key that saw
    // only the keys held before it.
    EXPECT_EQ(viewerState.mode,
              viewerModeFromModifiers(glutModifierBits(allButLastPressed(c.held))));
    pressButton(LEFT_BUTTON);
    EXPECT_EQ(viewerState.mode, c.mode);
    EXPECT_EQ(viewerState.dragging, c.mode != MODE_NONE);
    releaseButton(LEFT_BUTTON);
    EXPECT_EQ(viewerState.mode, c.mode) << "the release decodes them again";
    EXPECT_EQ(viewerState.dragging, 0);
    releaseModifierSet(c.held);
  }
}

struct RotationCase {
  const char *name;
  ModifierSet held;
  int dx, dy;
  float rotation[3];  // degrees about X, Y, Z afterwards
};

TEST_F(MouseInput, ModifiedDragTurnsTheCameraOneDegreePerPixel) {
  const RotationCase cases[] = {
      {"SHIFT, 30 px right", {true, false, false}, 30, 0, {0, 30, 0}},
      {"SHIFT, 20 px down", {true, false, false}, 0, 20, {20, 0, 0}},
      {"SHIFT, up and left", {true, false, false}, -8, -15, {-15, -8, 0}},
      {"SHIFT+ALT counts as SHIFT", {true, false, true}, 5, 9, {9, 5, 0}},
      {"SHIFT+CTRL, right and down", {true, true, false}, 12, 7, {7, 0, 12}},
      {"SHIFT+CTRL, left", {true, true, false}, -6, 0, {0, 0, -6}},
      {"CTRL+ALT turns nothing", {false, true, true}, 10, 10, {0, 0, 0}},
      {"SHIFT+CTRL+ALT turns nothing", {true, true, true}, -10, 10, {0, 0, 0}},
  };
  for (const RotationCase &c : cases) {
    SCOPED_TRACE(c.name);
    resetSpheresState();
    movePointer(100, 100);
    holdModifierSet(c.held);
    pressButton(LEFT_BUTTON);
    stepPointer(100, 100, 100 + c.dx, 100 + c.dy, [](int x, int y, int, int) {
      EXPECT_EQ(viewerState.lastX, x) << "each motion stores the position";
      EXPECT_EQ(viewerState.lastY, y);
    });
    releaseButton(LEFT_BUTTON);
    releaseModifierSet(c.held);
    for (int axis = 0; axis < 3; axis++)
      EXPECT_EQ(viewerState.cameraRotation[axis], c.rotation[axis]) << "axis " << axis;
    EXPECT_EQ(viewerState.zoom, 1.0f);
    EXPECT_EQ(viewerState.pan[0], 0.0f);
    EXPECT_EQ(viewerState.pan[1], 0.0f);
  }
}

// Hold the modifier, press, drag, release the button, release the modifier:
// the release with the modifier still held ends the drag.
TEST_F(MouseInput, NaturalShiftDragEndsWithTheButtonRelease) {
  leftDrag(100, 100, 130, 100, {SHIFT});
  EXPECT_EQ(viewerState.cameraRotation[1], 30.0f);
  EXPECT_EQ(viewerState.cameraRotation[0], 0.0f);
  EXPECT_EQ(viewerState.dragging, 0);
  EXPECT_EQ(viewerState.mode, MODE_SHIFT);
  EXPECT_EQ(viewerState.lastX, 130);
  EXPECT_EQ(viewerState.lastY, 100);
}

TEST_F(MouseInput, CtrlDragOfTenPixelsZoomsByTwoPercentSquaredAndBack) {
  leftDrag(120, 60, 120, 70, {CTRL});
  float expected = 1.0f;
  for (int i = 0; i < 10; i++) expected *= onePixelZoom;  // one motion event per pixel
  EXPECT_EQ(viewerState.zoom, expected);
  EXPECT_NEAR(viewerState.zoom, 1.02 * 1.02, 1e-6);

  leftDrag(120, 70, 120, 60, {CTRL});
  for (int i = 0; i < 10; i++) expected /= onePixelZoom;
  EXPECT_EQ(viewerState.zoom, expected);
  EXPECT_NEAR(viewerState.zoom, 1.0, 1e-6);
  EXPECT_EQ(viewerState.cameraRotation[0], 0.0f);
}

TEST_F(MouseInput, CtrlDragOfOnePixelZoomsByAFifthPowerOfTheStep) {
  leftDrag(120, 60, 120, 61, {CTRL});
  EXPECT_EQ(viewerState.zoom, onePixelZoom);
  EXPECT_NEAR(viewerState.zoom, pow(1.02, 0.2), 1e-7);
  EXPECT_NE(viewerState.zoom, 1.0f);
  leftDrag(120, 61, 120, 60, {CTRL});
  EXPECT_EQ(viewerState.zoom, 1.0f) << "one pixel back up divides by the same factor";
}

struct PanCase {
  const char *name;
  float zoom;
  int dx, dy;
  float pan[2];  // roughly, afterwards
};

// 25 pixels of the 250-pixel window are 0.6 units of the six-unit volume, and
// the picture follows the pointer whatever the zoom.
TEST_F(MouseInput, AltDragPansThePictureWithThePointer) {
  const PanCase cases[] = {
      {"25 px right", 1.0f, 25, 0, {0.6f, 0.0f}},
      {"25 px down", 1.0f, 0, 25, {0.0f, -0.6f}},
      {"up and left", 1.0f, -25, -12, {-0.6f, 0.288f}},
      {"25 px right at zoom 2", 2.0f, 25, 0, {0.6f, 0.0f}},
      {"down and right at zoom 0.5", 0.5f, 10, 20, {0.24f, -0.48f}},
  };
  for (const PanCase &c : cases) {
    SCOPED_TRACE(c.name);
    resetSpheresState();
    viewerState.zoom = c.zoom;
    drawFrame();
    const PixelRun before = xAxisLine(lastFrame());

    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    float expected[2] = {0.0f, 0.0f};
    movePointer(100, 100);
    pressModifiers({ALT});
    pressButton(LEFT_BUTTON);
    EXPECT_EQ(viewerState.windowWidth, 250);
    EXPECT_EQ(viewerState.projection[0], projection[0]);
    // Each motion event moves one pixel; the pan is rounded to float after each.
    stepPointer(100, 100, 100 + c.dx, 100 + c.dy, [&](int, int, int dx, int dy) {
      expected[0] = (float)(expected[0] + (dx * 2.0) / 250 / projection[0]);
      expected[1] = (float)(expected[1] - (dy * 2.0) / 250 / projection[0]);
    });
    releaseButton(LEFT_BUTTON);
    releaseModifiers({ALT});

    EXPECT_EQ(viewerState.pan[0], expected[0]);
    EXPECT_EQ(viewerState.pan[1], expected[1]);
    EXPECT_NEAR(viewerState.pan[0], c.pan[0], 1e-5);
    EXPECT_NEAR(viewerState.pan[1], c.pan[1], 1e-5);
    EXPECT_EQ(viewerState.zoom, c.zoom) << "the pan leaves the zoom alone";

    drawFrame();
    const PixelRun after = xAxisLine(lastFrame());
    ASSERT_GT(before.length, 0);
    ASSERT_GT(after.length, 0);
    EXPECT_NEAR(after.start - before.start, c.dx, 1) << "the origin moves with the pointer";
    EXPECT_NEAR(after.row - before.row, c.dy, 1);
  }
}

// Without a modifier a left button event is declined: nothing is redrawn and
// the drag is neither started nor ended, but the button, the window width and
// the projection for a later pan are still taken, and the mode is cleared.
TEST_F(MouseInput, PlainLeftButtonEventsOnlyTakeTheSnapshot) {
  float projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  movePointer(80, 90);
  pumpAWhile();
  for (int dragging : {0, 1}) {
    for (bool press : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << (press ? "press" : "release") << ", dragging " << dragging);
      viewerState.dragging = dragging;
      viewerState.lastX = viewerState.lastY = -7;
      viewerState.lastButton = GLUT_MIDDLE_BUTTON;
      viewerState.windowWidth = 0;
      memset(viewerState.projection, 0, sizeof viewerState.projection);
      viewerState.mode = MODE_ALT;
      const int frames = framesDrawn();
      if (press)
        pressButton(LEFT_BUTTON);
      else
        releaseButton(LEFT_BUTTON);
      pumpAWhile();
      EXPECT_EQ(framesDrawn(), frames) << "no redraw";
      EXPECT_EQ(viewerState.dragging, dragging);
      EXPECT_EQ(viewerState.lastX, -7);
      EXPECT_EQ(viewerState.lastY, -7);
      EXPECT_EQ(viewerState.lastButton, GLUT_LEFT_BUTTON);
      EXPECT_EQ(viewerState.windowWidth, 250);
      for (int i = 0; i < 16; i++) EXPECT_EQ(viewerState.projection[i], projection[i]) << i;
      EXPECT_EQ(viewerState.mode, MODE_NONE);
    }
  }
  // For contrast: the same press with SHIFT held is taken and redrawn.
  const int frames = framesDrawn();
  pressModifiers({SHIFT});
  pressButton(LEFT_BUTTON);
  EXPECT_TRUE(pumpUntil([frames] { return framesDrawn() > frames; }));
  releaseButton(LEFT_BUTTON);
  releaseModifiers({SHIFT});
}

// Letting go of SHIFT before the button leaves the drag flag up; a later plain
// drag then redraws on every motion event (mode none) without moving anything.
TEST_F(MouseInput, ModifierReleasedFirstLeavesADragThatMovesNothing) {
  movePointer(100, 100);
  pressModifiers({SHIFT});
  pressButton(LEFT_BUTTON);
  stepPointer(100, 100, 105, 100);
  releaseModifiers({SHIFT});
  releaseButton(LEFT_BUTTON);
  EXPECT_EQ(viewerState.cameraRotation[1], 5.0f);
  EXPECT_EQ(viewerState.dragging, 1);
  EXPECT_EQ(viewerState.mode, MODE_NONE);

  pressButton(LEFT_BUTTON);
  EXPECT_EQ(viewerState.dragging, 1);
  // Each motion event is handled by the time movePointer returns, and the
  // redisplay it posts is drawn in the same pass of the loop.
  int motions = 0, frames = framesDrawn();
  stepPointer(105, 100, 115, 108, [&](int, int, int, int) {
    motions++;
    EXPECT_EQ(framesDrawn(), frames + 1) << "motion " << motions << " redraws";
    frames = framesDrawn();
  });
  releaseButton(LEFT_BUTTON);
  EXPECT_EQ(motions, 10);
  EXPECT_EQ(viewerState.cameraRotation[0], 0.0f);
  EXPECT_EQ(viewerState.cameraRotation[1], 5.0f);
  EXPECT_EQ(viewerState.cameraRotation[2], 0.0f);
  EXPECT_EQ(viewerState.zoom, 1.0f);
  EXPECT_EQ(viewerState.pan[0], 0.0f);
  EXPECT_EQ(viewerState.pan[1], 0.0f);
  EXPECT_EQ(viewerState.lastX, 105) << "mode none keeps the last position";
  EXPECT_EQ(viewerState.lastY, 100);
}

// A middle-button event takes the last button: motion is then declined, with
// no redraw, until the next left-button event.
TEST_F(MouseInput, MiddleButtonEventStopsTheDragUntilTheNextLeftEvent) {
  movePointer(100, 100);
  pressModifiers({SHIFT});
  pressButton(LEFT_BUTTON);
  stepPointer(100, 100, 105, 100);
  ASSERT_EQ(viewerState.cameraRotation[1], 5.0f);

  const int frames = framesDrawn();
  pressButton(MIDDLE_BUTTON);
  EXPECT_EQ(viewerState.lastButton, GLUT_MIDDLE_BUTTON);
  EXPECT_EQ(viewerState.dragging, 1);
  stepPointer(105, 100, 110, 104);
  releaseButton(MIDDLE_BUTTON);
  EXPECT_EQ(viewerState.lastButton, GLUT_MIDDLE_BUTTON);
  stepPointer(110, 104, 115, 104);  // the left button is still down
  pumpAWhile();
  EXPECT_EQ(framesDrawn(), frames) << "neither the middle button nor the motion redraws";
  EXPECT_EQ(viewerState.cameraRotation[0], 0.0f);
  EXPECT_EQ(viewerState.cameraRotation[1], 5.0f);
  EXPECT_EQ(viewerState.lastX, 105);
  EXPECT_EQ(viewerState.lastY, 100);

  releaseButton(LEFT_BUTTON);  // a left event, SHIFT still held: the drag ends
  EXPECT_EQ(viewerState.lastButton, GLUT_LEFT_BUTTON);
  EXPECT_EQ(viewerState.dragging, 0);
  releaseModifiers({SHIFT});
  leftDrag(115, 104, 118, 104, {SHIFT});
  EXPECT_EQ(viewerState.cameraRotation[1], 8.0f) << "the next drag turns again";
}

// The zoom follows only the vertical movement and never stores x, so when a
// key switches the drag to SHIFT, the first motion takes as dx the whole
// horizontal distance since the press.
TEST_F(MouseInput, ZoomKeepsTheStartXForAModeThatAKeySwitchesTo) {
  movePointer(100, 100);
  pressModifiers({CTRL});
  pressButton(LEFT_BUTTON);
  stepPointer(100, 100, 120, 100);
  EXPECT_EQ(viewerState.zoom, 1.0f) << "a horizontal drag does not zoom";
  stepPointer(120, 100, 120, 103);
  EXPECT_EQ(viewerState.zoom, onePixelZoom * onePixelZoom * onePixelZoom);
  EXPECT_EQ(viewerState.lastX, 100);
  EXPECT_EQ(viewerState.lastY, 103);

  // Releasing CTRL reaches no callback; SHIFT pressed alone decodes what was
  // held before it; the arrow key with SHIFT held sets the SHIFT mode, which
  // takes the arrow without turning the scene.
  releaseModifiers({CTRL});
  pressModifiers({SHIFT});
  EXPECT_EQ(viewerState.mode, MODE_NONE);
  typeKey(XK_Left);
  EXPECT_EQ(viewerState.mode, MODE_SHIFT);
  EXPECT_EQ(viewerState.orientation[1], 0.0f);
  EXPECT_EQ(viewerState.dragging, 1);

  movePointer(121, 103);
  EXPECT_EQ(viewerState.cameraRotation[1], 21.0f) << "dx runs from the press at x = 100";
  EXPECT_EQ(viewerState.cameraRotation[0], 0.0f);
  releaseButton(LEFT_BUTTON);
  releaseModifiers({SHIFT});
  EXPECT_EQ(viewerState.dragging, 0);
}
