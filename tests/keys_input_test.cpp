// What the keys do to the picture, typed as real X key events into the
// program's window and handled by the program's own callbacks.
#include <string.h>

#include <string>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>

#include "frame_features.h"
#include "scene.h"
#include "test_window.h"
#include "viewer_state.h"
#include "x_input.h"

namespace {

struct Rgb {
  unsigned char r, g, b;
};
static const Rgb yellow = {255, 255, 0}, cyan = {0, 255, 255}, magenta = {255, 0, 255};

// Pixels of exactly this colour in the rectangle [x0, x1] x [y0, y1] of the
// frame (row 0 at the top).  Axes and grid are drawn unlit, so their pixels
// carry their palette colour exactly.
int countColour(const Frame &frame, int x0, int y0, int x1, int y1, Rgb colour) {
  int count = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      const unsigned char *p = frame.at(x, y);
      count += p[0] == colour.r && p[1] == colour.g && p[2] == colour.b;
    }
  return count;
}

// Pixels of the grid's grey (0.5 of full, which rounds to 127 or 128).
int countGridGrey(const Frame &frame) {
  int count = 0;
  for (size_t i = 0; i + 2 < frame.rgb.size(); i += 3) {
    const unsigned char *p = &frame.rgb[i];
    count += p[0] == p[1] && p[1] == p[2] && (p[0] == 127 || p[0] == 128);
  }
  return count;
}

// Background pixels inside the disc of the upper left sphere, centred at
// (-1.5, 1.5): 62.5 pixels from the left and top edges at the start-up view.
int backgroundInsideSphere(const Frame &frame) {
  int count = 0;
  for (int y = 32; y <= 93; y++)
    for (int x = 32; x <= 93; x++) {
      const int dx = x - 62, dy = y - 62;
      if (dx * dx + dy * dy > 30 * 30) continue;
      count += isBackground(frame.at(x, y));
    }
  return count;
}

class KeysInput : public testing::Test {
 protected:
  void SetUp() override { openWindowForInput(); }

  // Types the key and returns how many frames it asked for.
  int framesFor(unsigned long keysym, std::initializer_list<Modifier> modifiers = {}) {
    const int before = framesDrawn();
    typeKey(keysym, modifiers);
    for (int i = 0; i < 3; i++) pumpEvents();
    return framesDrawn() - before;
  }
};

// The window is 250 pixels across for 6 units: the origin is at pixel
// (125, 125) and a unit axis is about 42 pixels long.
TEST_F(KeysInput, FortyFivePressesOfXTurnTheSceneAQuarterTurnAboutXAndShiftXTurnsItBack) {
  const Frame start = lastFrame();
  // At the start the cyan y axis points up and the magenta z axis at the
  // viewer, where it is a point.
  EXPECT_GT(countColour(start, 122, 90, 128, 115, cyan), 15);
  EXPECT_EQ(countColour(start, 122, 135, 128, 160, magenta), 0);

  for (int i = 0; i < 45; i++) typeKey(XK_x);
  EXPECT_FLOAT_EQ(viewerState.orientation[0], 90);
  const Frame turned = lastFrame();
  // Now y points at the viewer and z points down.
  EXPECT_EQ(countColour(turned, 122, 90, 128, 115, cyan), 0);
  EXPECT_GT(countColour(turned, 122, 135, 128, 160, magenta), 15);
  // The x axis stays where it was.
  EXPECT_GT(countColour(turned, 130, 122, 142, 128, yellow), 5);

  for (int i = 0; i < 45; i++) typeKey(XK_x, {SHIFT});
  EXPECT_FLOAT_EQ(viewerState.orientation[0], 0);
  EXPECT_TRUE(lastFrame().rgb == start.rgb) << "turned back, the picture is the start-up one";
}

TEST_F(KeysInput, AltLeftTurnsTheSceneTenDegreesAboutYAndLeftAloneOne) {
  const struct {
    std::initializer_list<Modifier> modifiers;
    float orientationY;
  } steps[] = {{{ALT}, -10}, {{}, -11}, {{ALT}, -21}};
  for (const auto &step : steps) {
    EXPECT_EQ(framesFor(XK_Left, step.modifiers), 1);
    EXPECT_FLOAT_EQ(viewerState.orientation[1], step.orientationY);
    EXPECT_FLOAT_EQ(viewerState.orientation[0], 0);
    EXPECT_FLOAT_EQ(viewerState.orientation[2], 0);
  }
}

TEST_F(KeysInput, CtrlRightShowsTheSceneFromBehindKeepingPanAndZoom) {
  // A camera made with the mouse: turned (SHIFT), panned (ALT), zoomed (CTRL).
  leftDrag(60, 125, 90, 140, {SHIFT});
  leftDrag(100, 125, 125, 125, {ALT});
  leftDrag(100, 100, 100, 110, {CTRL});
  movePointer(125, 125);
  ASSERT_NE(viewerState.cameraRotation[1], 0);
  ASSERT_NE(viewerState.pan[0], 0);
  ASSERT_NE(viewerState.zoom, 1);
  const float pan[2] = {viewerState.pan[0], viewerState.pan[1]};
  const float zoom = viewerState.zoom;

  EXPECT_EQ(framesFor(XK_Right, {CTRL}), 1);
  EXPECT_FLOAT_EQ(viewerState.orientation[0], 0);
  EXPECT_FLOAT_EQ(viewerState.orientation[1], 180);
  EXPECT_FLOAT_EQ(viewerState.orientation[2], 0);
  for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(viewerState.cameraRotation[i], 0);
  EXPECT_FLOAT_EQ(viewerState.pan[0], pan[0]);
  EXPECT_FLOAT_EQ(viewerState.pan[1], pan[1]);
  EXPECT_FLOAT_EQ(viewerState.zoom, zoom);

  // Seen from behind, the yellow x axis points left from the (panned) origin.
  const int originX = 125 + int(pan[0] * 250 / 6), originY = 125 - int(pan[1] * 250 / 6);
  const Frame behind = lastFrame();
  EXPECT_GT(countColour(behind, originX - 35, originY - 3, originX - 10, originY + 3, yellow), 15);
  EXPECT_EQ(countColour(behind, originX + 10, originY - 3, originX + 35, originY + 3, yellow), 0);
}

TEST_F(KeysInput, MinusTakesOneSubdivisionAwayButNeverGoesBelowThree) {
  const struct { int from, to; } cases[] = {{3, 3}, {4, 3}, {10, 9}};
  for (const auto &c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from));
    sceneState.subdivisions = c.from;
    EXPECT_EQ(framesFor(XK_minus), 1);
    EXPECT_EQ(sceneState.subdivisions, c.to);
  }
  // Typed down from the start, seven presses reach 3, and each press more
  // leaves it there and still redraws.
  SCOPED_TRACE("from the start, ten presses");
  resetSpheresState();
  for (int press = 0; press < 7; press++) typeKey(XK_minus);
  ASSERT_EQ(sceneState.subdivisions, 3);
  for (int press = 0; press < 3; press++) {
    const int frames = framesDrawn();
    typeKey(XK_minus);
    EXPECT_EQ(sceneState.subdivisions, 3);
    EXPECT_TRUE(pumpUntil([frames] { return framesDrawn() > frames; })) << "no redraw";
  }
}

TEST_F(KeysInput, PlusAddsOneSubdivisionWithOrWithoutShiftAndHasNoUpperLimit) {
  // On the main keyboard '+' is SHIFT+'='; the keypad types it without SHIFT.
  const struct {
    const char *name;
    unsigned long keysym;
    std::initializer_list<Modifier> modifiers;
    int from;
  } cases[] = {
      {"SHIFT held", XK_equal, {SHIFT}, 10},
      {"keypad", XK_KP_Add, {}, 10},
      {"far above the start", XK_KP_Add, {}, 100},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    sceneState.subdivisions = c.from;
    EXPECT_EQ(framesFor(c.keysym, c.modifiers), 1);
    EXPECT_EQ(sceneState.subdivisions, c.from + 1);
  }
}

TEST_F(KeysInput, ShiftEnterAsksForARedrawButDoesNotSwitchToOutlines) {
  const struct {
    const char *name;
    std::initializer_list<Modifier> modifiers;
  } cases[] = {{"SHIFT", {SHIFT}}, {"SHIFT+ALT", {SHIFT, ALT}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framesFor(XK_Return, c.modifiers), 1);
    EXPECT_EQ(sceneState.filled, 1);
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(backgroundInsideSphere(lastFrame()), 0);
  }
}

TEST_F(KeysInput, EnterSwitchesToOutlinesThroughWhichTheBackgroundShowsAndBackAgain) {
  ASSERT_EQ(backgroundInsideSphere(lastFrame()), 0) << "a filled sphere hides the background";
  const struct {
    int filled;
    GLint polygonMode;
  } presses[] = {{0, GL_LINE}, {1, GL_FILL}, {0, GL_LINE}};
  for (const auto &press : presses) {
    EXPECT_EQ(framesFor(XK_Return), 1);
    EXPECT_EQ(sceneState.filled, press.filled);
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], press.polygonMode);
    EXPECT_EQ(mode[1], press.polygonMode);
    const int seen = backgroundInsideSphere(lastFrame());
    if (press.filled)
      EXPECT_EQ(seen, 0);
    else
      EXPECT_GT(seen, 1000) << "the outlined sphere should show the background between its lines";
  }
}

TEST_F(KeysInput, SpaceShowsTheGridAndHidesItAgain) {
  ASSERT_EQ(countGridGrey(lastFrame()), 0);
  for (int visible : {1, 0, 1}) {
    EXPECT_EQ(framesFor(XK_space), 1);
    EXPECT_EQ(gridVisible, visible);
    if (visible)
      EXPECT_GT(countGridGrey(lastFrame()), 500);
    else
      EXPECT_EQ(countGridGrey(lastFrame()), 0);
  }
}

// Keys bound to nothing (a, = and others, in every mode) are pinned where
// the toolkit's bindings are: keyboard_core_test.cpp.

}  // namespace
