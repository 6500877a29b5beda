// The pixels of whole frames drawn by the program's display callback in its
// own window: where the four spheres are, how big, and how they are lit.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame_features.h"
#include "scene.h"
#include "test_window.h"

namespace {

// The 250 x 250 window shows x and y from -3 to 3.
static const double pixelsPerUnit = 250.0 / 6.0;
static const double windowCentre = 125.0;

struct Sphere {
  const char *name;
  double x, y;  // centre in scene units
};
static const Sphere spheres[] = {
    {"(1.5, 1.5)", 1.5, 1.5},
    {"(-1.5, -1.5)", -1.5, -1.5},
    {"(-1.5, 1.5)", -1.5, 1.5},
    {"(1.5, -1.5)", 1.5, -1.5},
};

// Window pixel coordinates (origin top-left, y down) of a scene point.
double screenX(double x) {
  return windowCentre + x * pixelsPerUnit;
}
double screenY(double y) {
  return windowCentre - y * pixelsPerUnit;
}

bool isBlack(const unsigned char *p) {
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// Where pixel (px, py) falls on a sphere, relative to its centre in scene
// units: the eye-space normal of the front surface seen there.
struct SurfacePoint {
  double nx, ny, nz;
  double radius;  // distance from the disc's centre, scene units
};
SurfacePoint surfacePoint(const Sphere &sphere, int px, int py) {
  SurfacePoint p;
  p.nx = (px + 0.5 - screenX(sphere.x)) / pixelsPerUnit;
  p.ny = (screenY(sphere.y) - (py + 0.5)) / pixelsPerUnit;
  p.radius = std::hypot(p.nx, p.ny);
  p.nz = p.radius < 1 ? std::sqrt(1 - p.radius * p.radius) : 0;
  return p;
}

// The colour OpenGL's lighting gives a white texel with normal n under the
// three fixed lights and default material: global ambient 0.2 times material
// ambient 0.2, plus material diffuse 0.8 times each light's diffuse colour
// (light 0 green from (1, 1, 1), light 1 blue from (-1, 1, 1), light 2 red
// from (0, -1, 1)).
void litColour(const SurfacePoint &n, double rgb[3]) {
  const double s3 = std::sqrt(3.0), s2 = std::sqrt(2.0);
  const double green = std::max(0.0, (n.nx + n.ny + n.nz) / s3);
  const double blue = std::max(0.0, (-n.nx + n.ny + n.nz) / s3);
  const double red = std::max(0.0, (-n.ny + n.nz) / s2);
  const double lit[3] = {red, green, blue};
  for (int c = 0; c < 3; c++) rgb[c] = 255 * std::min(1.0, 0.04 + 0.8 * lit[c]);
}

// The pixels of one sphere's disc well inside its outline, where the mesh's
// facets are close to the true sphere.
template <typename Visit>
void forEachInnerPixel(const Sphere &sphere, double withinRadius, Visit visit) {
  const int cx = (int)screenX(sphere.x), cy = (int)screenY(sphere.y);
  const int reach = (int)(pixelsPerUnit + 2);
  for (int py = cy - reach; py <= cy + reach; py++)
    for (int px = cx - reach; px <= cx + reach; px++) {
      const SurfacePoint p = surfacePoint(sphere, px, py);
      if (p.radius < withinRadius) visit(px, py, p);
    }
}

class Frames : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
  void TearDown() override { resetSpheresState(); }

  // The first frame, which the window drew with the start-up state (the spin
  // stays 0: the test's event loop never runs idle), or the same frame drawn
  // again when other tests have drawn since.
  Frame firstFrame() {
    if (framesDrawn() > 1) drawFrame();
    return lastFrame();
  }
  Frame frameWithSpin(float a, float b, float c) {
    sceneState.spin[0] = a;
    sceneState.spin[1] = b;
    sceneState.spin[2] = c;
    drawFrame();
    return lastFrame();
  }
};

// Extent of the pixels that differ from the background within a circle of
// 48 px about the expected centre: clear of the axes and their labels.
struct Extent {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
Extent discExtent(const Frame &frame, const Sphere &sphere) {
  Extent e;
  const double cx = screenX(sphere.x), cy = screenY(sphere.y);
  for (int py = 0; py < frame.height; py++)
    for (int px = 0; px < frame.width; px++) {
      if (std::hypot(px + 0.5 - cx, py + 0.5 - cy) > 48) continue;
      if (isBackground(frame.at(px, py))) continue;
      e.left = std::min(e.left, px);
      e.right = std::max(e.right, px);
      e.top = std::min(e.top, py);
      e.bottom = std::max(e.bottom, py);
    }
  return e;
}

TEST_F(Frames, FirstFrameShowsFourDiscsOfRadius42Centred62AndAHalfPixelsOffCentre) {
  const Frame frame = firstFrame();
  ASSERT_EQ(frame.width, 250);
  ASSERT_EQ(frame.height, 250);
  for (const Sphere &sphere : spheres) {
    SCOPED_TRACE(sphere.name);
    const Extent e = discExtent(frame, sphere);
    const double cx = (e.left + e.right + 1) / 2.0, cy = (e.top + e.bottom + 1) / 2.0;
    EXPECT_NEAR(cx - windowCentre, sphere.x / 1.5 * 62.5, 1.0);
    EXPECT_NEAR(windowCentre - cy, sphere.y / 1.5 * 62.5, 1.0);
    // A unit radius is 41.7 px; the equator of the 10-sided mesh reaches it
    // on the x axis and comes within cos(18°) of it on the y axis.
    EXPECT_NEAR((e.right - e.left + 1) / 2.0, 41.7, 1.0);
    EXPECT_NEAR((e.bottom - e.top + 1) / 2.0, 41.7 * std::cos(M_PI / 10), 1.0);
  }
}

TEST_F(Frames, EverythingAroundTheDiscsIsBackground) {
  const Frame frame = firstFrame();
  int checked = 0;
  for (const Sphere &sphere : spheres) {
    const double cx = screenX(sphere.x), cy = screenY(sphere.y);
    for (int py = 0; py < frame.height; py++)
      for (int px = 0; px < frame.width; px++) {
        const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
        if (d < 44 || d > 48) continue;
        EXPECT_TRUE(isBackground(frame.at(px, py))) << sphere.name << " at " << px << "," << py;
        checked++;
      }
  }
  EXPECT_GT(checked, 4 * 1000);
}

struct SpinCase {
  float a, b, c;
};
void PrintTo(const SpinCase &spin, std::ostream *out) {
  *out << "spin (" << spin.a << ", " << spin.b << ", " << spin.c << ")";
}
// A turn of 45 degrees about z moves the checkerboard by exactly one cell,
// which swaps black and white everywhere: the cases avoid it.
static const SpinCase spins[] = {{30, 40, 50}, {90, 0, 0}, {0, 0, 20}, {123.4f, 200, 359}};

class FramesWithSpin : public Frames, public testing::WithParamInterface<SpinCase> {};
class LitFrames : public FramesWithSpin {};
class SpunFrames : public FramesWithSpin {};

// GL_MODULATE with the checkerboard: a black texel gives black, a white one
// the lit colour, which depends only on the normal at that screen point.
TEST_P(LitFrames, DiscPixelsAreBlackOrTheLitColourOfTheirScreenPoint) {
  const SpinCase spin = GetParam();
  const Frame frame = frameWithSpin(spin.a, spin.b, spin.c);
  for (const Sphere &sphere : spheres) {
    int black = 0, lit = 0, worst = 0;
    double deviation = 0;
    forEachInnerPixel(sphere, 0.9, [&](int px, int py, const SurfacePoint &p) {
      const unsigned char *pixel = frame.at(px, py);
      if (isBlack(pixel)) {
        black++;
        return;
      }
      lit++;
      double expected[3];
      litColour(p, expected);
      double off = 0;
      for (int c = 0; c < 3; c++) off = std::max(off, std::abs(pixel[c] - expected[c]));
      worst = std::max(worst, (int)std::lround(off));
      deviation += off;
    });
    SCOPED_TRACE(sphere.name);
    // About as many black texels as white ones.
    const int all = black + lit;
    EXPECT_GT(black, all / 3);
    EXPECT_GT(lit, all / 3);
    // The mesh is lit at its vertices and the colour interpolated across each
    // facet, so a pixel strays from the true sphere's colour by a few levels,
    // and up to about 30 where a light's edge crosses a facet.
    EXPECT_LE(deviation / lit, 10.0);
    EXPECT_LE(worst, 40);
  }
}

// One sphere's inner disc, pixel by pixel in the same order for every sphere
// and every frame, so that discs can be compared point by point.
struct DiscPixels {
  std::vector<const unsigned char *> rgb;  // into the frame
};
DiscPixels discPixels(const Frame &frame, const Sphere &sphere) {
  DiscPixels d;
  forEachInnerPixel(sphere, 0.9, [&](int px, int py, const SurfacePoint &) {
    d.rgb.push_back(frame.at(px, py));
  });
  return d;
}

TEST_P(SpunFrames, LitColourAtAScreenPointStaysPutAsTheSpheresSpin) {
  const SpinCase spin = GetParam();
  const Frame still = frameWithSpin(0, 0, 0);
  const Frame spun = frameWithSpin(spin.a, spin.b, spin.c);
  for (const Sphere &sphere : spheres) {
    SCOPED_TRACE(sphere.name);
    const DiscPixels before = discPixels(still, sphere), after = discPixels(spun, sphere);
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    int bothLit = 0, changedTexel = 0, worst = 0;
    double difference = 0;
    for (size_t i = 0; i < before.rgb.size(); i++) {
      const bool litBefore = !isBlack(before.rgb[i]), litAfter = !isBlack(after.rgb[i]);
      changedTexel += litBefore != litAfter;
      if (!litBefore || !litAfter) continue;
      bothLit++;
      int off = 0;
      for (int c = 0; c < 3; c++) off = std::max(off, std::abs(before.rgb[i][c] - after.rgb[i][c]));
      worst = std::max(worst, off);
      difference += off;
    }
    // The checkerboard has moved under the screen...
    EXPECT_GT(changedTexel, (int)before.rgb.size() / 10);
    // ...but the light has not: the same screen point has the same colour,
    // up to the facets being cut differently.
    ASSERT_GT(bothLit, (int)before.rgb.size() / 10);
    EXPECT_LE(difference / bothLit, 8.0);
    EXPECT_LE(worst, 40);
  }
}

// Pixels whose texel, black or white, differs between two discs.
double texelMismatch(const DiscPixels &one, const DiscPixels &other) {
  int differ = 0;
  for (size_t i = 0; i < one.rgb.size() && i < other.rgb.size(); i++)
    differ += isBlack(one.rgb[i]) != isBlack(other.rgb[i]);
  return (double)differ / one.rgb.size();
}

// Every sphere turns by the same three angles, each in its own order: all
// alike at the start, each showing its own face of the checkerboard once the
// angles differ from zero.
TEST_F(Frames, SpheresTurnedInDifferentOrdersShowDifferentFaces) {
  const struct {
    SpinCase spin;
    bool alike;
  } cases[] = {{{0, 0, 0}, true}, {{30, 40, 50}, false}, {{10, 70, 130}, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.spin));
    const Frame frame = frameWithSpin(c.spin.a, c.spin.b, c.spin.c);
    for (int i = 0; i < 4; i++)
      for (int j = i + 1; j < 4; j++) {
        const double mismatch =
            texelMismatch(discPixels(frame, spheres[i]), discPixels(frame, spheres[j]));
        if (c.alike)
          EXPECT_LE(mismatch, 0.01) << spheres[i].name << " and " << spheres[j].name;
        else
          EXPECT_GE(mismatch, 0.2) << spheres[i].name << " and " << spheres[j].name;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Still, LitFrames, testing::Values(SpinCase{0, 0, 0}));
INSTANTIATE_TEST_SUITE_P(Spun, LitFrames, testing::ValuesIn(spins));
INSTANTIATE_TEST_SUITE_P(Spun, SpunFrames, testing::ValuesIn(spins));

}  // namespace
