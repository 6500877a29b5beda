// The zoom and pan arithmetic of a drag, with the precision it is fixed to:
// the zoom exponent pixels / 5.0 in double rounded to float, the power of
// 1.02f taken in double and rounded to float; the pan in double, rounded to
// float once when stored.
#include <math.h>

#include <gtest/gtest.h>

#include "viewer_state.h"

struct ZoomCase {
  float zoom;
  int dy;
  float expected;
};

TEST(DragArithmetic, ZoomFollowsTheVerticalPixels) {
  const ZoomCase cases[] = {
      {1.0f, 0, 1.0f},         // no vertical movement, no change
      {1.0f, 1, 1.00396836f},  // one pixel: 1.02^0.2, not 1
      {1.0f, 2, 1.00795245f},
      {1.0f, 5, 1.02f},          // five pixels: exactly the base
      {1.0f, 10, 1.04039991f},   // ten pixels: 1.02 squared
      {1.0f, -1, 0.996047318f},  // up divides
      {1.0f, -5, 0.980392158f},
      {1.0f, -10, 0.961168885f},
      {2.5f, 3, 2.529881f},
      {2.5f, -7, 2.43164277f},
      {1.0f, 586, 10.1844873f},   // the single-precision pow gives 10.1844864 here
      {1.0f, 1255, 144.092407f},  // and 144.092392 here
      {1.0f, -586, 0.0981885493f},
  };
  for (const ZoomCase &c : cases)
    EXPECT_EQ(viewerZoomAfterDrag(c.zoom, c.dy), c.expected)
        << "zoom " << c.zoom << ", dy " << c.dy;
}

// The power worked out another way: through the logarithm, in long double,
// which holds the exact power far closer than a float can tell; rounded to
// float once, it is the float nearest to 1.02f to the float exponent, which a
// power taken in single precision misses (as the table above shows).
float powerOfTheStep(int pixels) {
  const long double exponent = (float)(pixels / 5.0L);
  return (float)expl(exponent * logl((long double)1.02f));
}

TEST(DragArithmetic, ZoomPowerIsTheNearestFloatForEveryDragLength) {
  for (int pixels = 1; pixels <= 2000; pixels++) {
    const float power = powerOfTheStep(pixels);
    ASSERT_EQ(viewerZoomAfterDrag(1.0f, pixels), power) << pixels << " pixels down";
    ASSERT_EQ(viewerZoomAfterDrag(1.0f, -pixels), 1.0f / power) << pixels << " pixels up";
  }
}

TEST(DragArithmetic, ZoomDownThenUpComesBackAndStaysPositive) {
  for (int pixels : {1, 7, 10, 50, 333}) {
    const float there = viewerZoomAfterDrag(1.5f, pixels);
    EXPECT_GT(there, 1.5f) << pixels;
    EXPECT_NEAR(viewerZoomAfterDrag(there, -pixels), 1.5f, 1.5e-6) << pixels;
  }
  float zoom = 1.0f;
  for (int i = 0; i < 200; i++) zoom = viewerZoomAfterDrag(zoom, -25);
  EXPECT_GT(zoom, 0.0f);
  EXPECT_LT(zoom, 1e-4f);
}

struct PanCase {
  const char *name;
  float start[2];
  int dx, dy;
  float projectionX;
  int windowWidth;
  float gain;
  float expected[2];
};

TEST(DragArithmetic, PanMovesByPixelsOverTheProjectedWidth) {
  const float third = (float)(2.0 / 6.0);  // x scale of the default -3..3 volume
  const PanCase cases[] = {
      {"25 px right in 250 px", {0, 0}, 25, 0, third, 250, 1, {0.599999964f, 0}},
      {"25 px down: y goes the other way", {0, 0}, 0, 25, third, 250, 1, {0, -0.599999964f}},
      {"up and left", {1, 1}, -50, -25, third, 250, 1, {-0.199999958f, 1.60000002f}},
      {"the gain multiplies", {0, 0}, 25, 25, third, 250, 2, {1.19999993f, -1.19999993f}},
      {"500 px window, half as far", {0, 0}, 25, 25, third, 500, 1, {0.299999982f, -0.299999982f}},
      // A ten-unit volume: both axes still use its x scale.
      {"scale 0.2", {0, 0}, 10, 10, 0.2f, 250, 1, {0.400000006f, -0.400000006f}},
      // Rounded once: rounding the step to float first would give 0.0250000004.
      {"one rounding", {0.001f, 0.001f}, 1, -1, third, 250, 1, {0.0249999985f, 0.0249999985f}},
      {"no movement", {0.25f, -0.5f}, 0, 0, third, 250, 1, {0.25f, -0.5f}},
  };
  for (const PanCase &c : cases) {
    float pan[2] = {c.start[0], c.start[1]};
    viewerPanAfterDrag(pan, c.dx, c.dy, c.projectionX, c.windowWidth, c.gain);
    EXPECT_EQ(pan[0], c.expected[0]) << c.name;
    EXPECT_EQ(pan[1], c.expected[1]) << c.name;
  }
}
