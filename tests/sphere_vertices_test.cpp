// The vertices of the sphere mesh, to the last bit, as the program hands them
// to OpenGL.  Neither way of reading them back from outside keeps every bit:
// apitrace prints seven significant digits, too few to tell two neighbouring
// floats apart, and feedback mode returns what the driver's transform made of
// them, which OpenGL does not promise to be exact (nor quick: a software
// driver's feedback path can take minutes over a whole mesh).  So this test
// is linked with --wrap=glVertex3f (tests/CMakeLists.txt): every glVertex3f
// call of drawSphere reaches __wrap_glVertex3f below, which keeps its
// arguments and passes them on to the real OpenGL.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <stdio.h>

#include <array>
#include <string>
#include <vector>

#include "scene.h"
#include "test_window.h"

using Position = std::array<float, 3>;

// The vertices sent while `recording` is set, in call order.
static bool recording = false;
static std::vector<Position> recorded;

extern "C" void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
extern "C" void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (recording) recorded.push_back({x, y, z});
  __real_glVertex3f(x, y, z);
}

namespace {

// Nine significant digits tell any two floats apart.
std::string text(const Position &p) {
  char buffer[64];
  snprintf(buffer, sizeof buffer, "(%.9g, %.9g, %.9g)", p[0], p[1], p[2]);
  return buffer;
}

// A mesh as drawSphere(n) sends it: strip i, vertex 2j + 1 for the upper edge
// of column j, 2j for its lower edge.
typedef std::vector<std::vector<Position>> Strips;

Strips sentMesh(int n) {
  glPushAttrib(GL_POLYGON_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT_AND_BACK);  // only the calls are wanted, not the pixels
  recorded.clear();
  recording = true;
  drawSphere(n);
  recording = false;
  glPopAttrib();
  Strips strips;
  const size_t perStrip = 2 * (n + 1);
  for (size_t at = 0; at + perStrip <= recorded.size(); at += perStrip)
    strips.emplace_back(recorded.begin() + at, recorded.begin() + at + perStrip);
  return strips;
}

class SentMesh : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

// Vertex (stack i, column j, lower or upper edge of the strip) at
// (cos lon · cos lat, sin lon · cos lat, sin lat), with the single-precision
// angles of the mesh, computed in double precision with Python's math module
// and rounded to float once.  The first three differ in at least one
// coordinate from what the float functions cosf and sinf give (in brackets);
// the last column is the first one's again, and the pole is one point.
struct Pin {
  int n, i, j, upper;
  Position expected;
};
static const Pin pins[] = {
    {10, 2, 4, 0, {-0.475528032f, 0.34549284f, -0.809016526f}},  // [-0.475528002, 0.34549281]
    {10, 4, 2, 0, {0.293893576f, 0.904508293f, -0.309016734f}},  // [0.293893605, 0.904508233]
    {10, 6, 6, 1, {-0.65451014f, -0.475526482f, 0.587784827f}},  // [y -0.475526452]
    {10, 4, 10, 0, {0.9510566f, 0.0f, -0.309016734f}},           // last column
    {10, 0, 2, 0, {0.0f, 0.0f, -1.0f}},                          // south pole
    {3, 1, 1, 1, {-0.433011591f, 0.750000894f, 0.499999642f}},
};

class SphereVertices : public SentMesh, public testing::WithParamInterface<Pin> {};

void PrintTo(const Pin &p, std::ostream *out) {
  *out << "n " << p.n << " stack " << p.i << " column " << p.j << (p.upper ? " upper" : " lower");
}

TEST_P(SphereVertices, CarryTheDoublePrecisionValuesRoundedToFloat) {
  const Pin &pin = GetParam();
  const Strips strips = sentMesh(pin.n);
  ASSERT_EQ(strips.size(), (size_t)pin.n);
  const Position &sent = strips[pin.i][2 * pin.j + pin.upper];
  EXPECT_EQ(sent, pin.expected) << text(sent);
}

INSTANTIATE_TEST_SUITE_P(Pinned, SphereVertices, testing::ValuesIn(pins),
                         [](const testing::TestParamInfo<Pin> &info) {
                           const Pin &p = info.param;
                           return "n" + std::to_string(p.n) + "_stack" + std::to_string(p.i) +
                                  "_column" + std::to_string(p.j) + (p.upper ? "_upper" : "_lower");
                         });

// OpenGL promises that two polygons leave no pixel between them only along
// an edge they share exactly: the same vertices, to the last bit.  The
// sphere is closed if each strip's upper edge is the next one's lower edge,
// each ring's last column its first, and each pole a single point.  (Values
// compare equal, so a zero of either sign is the same point.)  The sizes are
// those whose single-precision latitudes round differently when one ring's
// latitude is reached from the stack below, and a few more.
class ClosedMesh : public SentMesh, public testing::WithParamInterface<int> {};

TEST_P(ClosedMesh, StripsMeetAtTheSameVerticesTheRingsCloseAndThePolesArePoints) {
  const int n = GetParam();
  const Strips strips = sentMesh(n);
  ASSERT_EQ(strips.size(), (size_t)n);
  int unshared = 0, open = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j <= n; j++) {
      if (i + 1 < n && strips[i][2 * j + 1] != strips[i + 1][2 * j]) {
        if (unshared++ == 0)
          ADD_FAILURE() << "stack " << i << " and " << i + 1 << " part at column " << j << ": "
                        << text(strips[i][2 * j + 1]) << " and " << text(strips[i + 1][2 * j]);
      }
      if (j == n && (strips[i][2 * n] != strips[i][0] || strips[i][2 * n + 1] != strips[i][1])) {
        if (open++ == 0)
          ADD_FAILURE() << "stack " << i << ": the last column " << text(strips[i][2 * n])
                        << " is not the first " << text(strips[i][0]);
      }
    }
  EXPECT_EQ(unshared, 0) << "vertices where one strip's upper edge is not the next one's lower";
  EXPECT_EQ(open, 0) << "strips whose ring stays open";
  const Position south = {0, 0, -1}, north = {0, 0, 1};
  for (int j = 0; j <= n; j++) {
    EXPECT_EQ(strips.front()[2 * j], south)
        << "column " << j << ": " << text(strips.front()[2 * j]);
    EXPECT_EQ(strips.back()[2 * j + 1], north)
        << "column " << j << ": " << text(strips.back()[2 * j + 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(Subdivisions, ClosedMesh, testing::Values(3, 4, 7, 10, 11, 12, 13, 64),
                         [](const testing::TestParamInfo<int> &info) {
                           return "n" + std::to_string(info.param);
                         });

}  // namespace
