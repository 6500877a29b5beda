// Single vertices of the sphere mesh, to the last bit, as OpenGL received
// them.  apitrace prints seven significant digits, too few to tell two
// neighbouring floats apart, so these values are read back from OpenGL in
// feedback mode: object-linear texture generation with the planes x, y and z
// makes the texture coordinates of each fed-back vertex its glVertex3f
// position, multiplied by 1 and by 0, which changes no bit.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "scene.h"
#include "test_window.h"

namespace {

using Position = std::array<float, 3>;

// The positions of every vertex drawSphere(n) sends, as OpenGL saw them.
std::vector<Position> fedBackPositions(int n) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-2, 2, -2, 2, -2, 2);  // the whole sphere inside: nothing is clipped
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  const GLenum coords[3] = {GL_S, GL_T, GL_R};
  const GLenum gens[3] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R};
  for (int k = 0; k < 3; k++) {
    float plane[4] = {0, 0, 0, 0};
    plane[k] = 1;
    glTexGeni(coords[k], GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGenfv(coords[k], GL_OBJECT_PLANE, plane);
    glEnable(gens[k]);
  }

  // Each polygon comes back as its token, its vertex count and, per vertex,
  // window x, y, z, w, colour RGBA and texture s, t, r, q.
  std::vector<float> buffer(4 * 2 * n * (n + 1) * 40);
  glFeedbackBuffer((GLsizei)buffer.size(), GL_4D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  drawSphere(n);
  const GLint used = glRenderMode(GL_RENDER);

  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();

  std::vector<Position> positions;
  EXPECT_GT(used, 0) << "the feedback buffer overflowed or stayed empty";
  for (GLint at = 0; at < used;) {
    if (buffer[at] != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected feedback token " << buffer[at];
      break;
    }
    const int count = (int)buffer[at + 1];
    at += 2;
    for (int v = 0; v < count; v++, at += 12)
      positions.push_back({buffer[at + 8], buffer[at + 9], buffer[at + 10]});
  }
  return positions;
}

// Vertex (stack i, column j, lower or upper edge of the strip) at
// (cos lon · cos lat, sin lon · cos lat, sin lat), with the single-precision
// angles of the mesh, computed in double precision with Python's math module
// and rounded to float once.  Each differs in at least one coordinate from
// what the float functions cosf and sinf give (in brackets).
struct Pin {
  int n, i, j, upper;
  Position expected;
};
static const Pin pins[] = {
    {10, 2, 4, 0, {-0.475528032f, 0.34549284f, -0.809016526f}},  // [-0.475528002, 0.34549281]
    {10, 4, 2, 0, {0.293893576f, 0.904508293f, -0.309016734f}},  // [0.293893605, 0.904508233]
    {10, 6, 6, 1, {-0.65451014f, -0.475526482f, 0.587784827f}},  // [y -0.475526452]
    {10,
     4,
     10,
     0,
     {0.9510566f, -4.8222023e-06f, -0.309016734f}},             // last column [y -4.82220275e-06]
    {10, 0, 2, 0, {3.9170834e-07f, 1.20555012e-06f, -1.0f}},    // south pole [x 3.91708369e-07]
    {3, 1, 1, 1, {-0.433011621f, 0.750000894f, 0.499999613f}},  // [x -0.433011591]
};

class SphereVertices : public testing::TestWithParam<Pin> {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

void PrintTo(const Pin &p, std::ostream *out) {
  *out << "n " << p.n << " stack " << p.i << " column " << p.j << (p.upper ? " upper" : " lower");
}

TEST_P(SphereVertices, CarryTheDoublePrecisionValuesRoundedToFloat) {
  const Pin &pin = GetParam();
  const std::vector<Position> positions = fedBackPositions(pin.n);
  // A quad strip of 2(n + 1) vertices comes back as 2n triangles, each vertex
  // in up to three of them.
  ASSERT_GE(positions.size(), (size_t)(3 * 2 * pin.n * pin.n));
  bool found = false;
  for (const Position &p : positions) found = found || p == pin.expected;
  EXPECT_TRUE(found) << "no vertex at exactly (" << testing::PrintToString(pin.expected) << ")";
}

INSTANTIATE_TEST_SUITE_P(Pinned, SphereVertices, testing::ValuesIn(pins),
                         [](const testing::TestParamInfo<Pin> &info) {
                           const Pin &p = info.param;
                           return "n" + std::to_string(p.n) + "_stack" + std::to_string(p.i) +
                                  "_column" + std::to_string(p.j) + (p.upper ? "_upper" : "_lower");
                         });

}  // namespace
