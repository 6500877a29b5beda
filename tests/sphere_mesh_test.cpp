// The sphere mesh exactly as OpenGL receives it: drawSphere(n) recorded with
// apitrace in a small program that draws nothing else, one mesh per n.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "call_recording.h"

namespace {

// The scene's own single-precision π.
static const float scenePi = 3.14159f;
static const double fullTurn = 2 * M_PI;

struct Vertex {
  double s = 0, t = 0;
  double position[3] = {};
  std::string normalText, positionText;  // as recorded, to compare exactly
};

struct Strip {
  std::string mode;  // the glBegin argument
  std::vector<Vertex> vertices;
  bool ended = false;  // closed by glEnd
};

struct Mesh {
  std::vector<Strip> strips;
  std::vector<std::string> strayCalls;  // anything not part of the strips' pattern
};

static const int meshSizes[] = {3, 10, 0, -1};

// Each vertex arrives as glTexCoord2f, glNormal3f, glVertex3f; each strip as
// glBegin ... glEnd.  Anything else is kept as a stray call.
Mesh readMesh(const std::vector<GlCall> &calls) {
  Mesh mesh;
  for (size_t i = 0; i < calls.size(); i++) {
    const GlCall &call = calls[i];
    if (call.name == "glBegin") {
      mesh.strips.push_back({call.argText(), {}, false});
    } else if (call.name == "glEnd" && !mesh.strips.empty() && !mesh.strips.back().ended) {
      mesh.strips.back().ended = true;
    } else if (call.name == "glTexCoord2f" && i + 2 < calls.size() &&
               calls[i + 1].name == "glNormal3f" && calls[i + 2].name == "glVertex3f" &&
               !mesh.strips.empty() && !mesh.strips.back().ended) {
      Vertex v;
      v.s = call.number(0);
      v.t = call.number(1);
      for (int k = 0; k < 3; k++) v.position[k] = calls[i + 2].number(k);
      v.normalText = calls[i + 1].argText();
      v.positionText = calls[i + 2].argText();
      mesh.strips.back().vertices.push_back(v);
      i += 2;
    } else {
      mesh.strayCalls.push_back(call.text);
    }
  }
  return mesh;
}

class SphereMesh : public testing::TestWithParam<int> {
 protected:
  // One recording for every test of the build.
  static const std::map<int, Mesh> &meshes() {
    static const std::map<int, Mesh> recorded = recordMeshes();
    return recorded;
  }
  static const ProgramRecording &recording() {
    static const ProgramRecording run = [] {
      std::vector<std::string> command = {SPHERE_MESHES_EXECUTABLE};
      for (int n : meshSizes) command.push_back(std::to_string(n));
      return sharedProgramRecording(command);
    }();
    return run;
  }
  // The program's own GL calls, split at the glPassThrough(n) markers.
  static std::map<int, Mesh> recordMeshes() {
    int current = 0;
    bool inMesh = false;
    std::map<int, std::vector<GlCall>> callsOf;
    for (const GlCall &call : recording().calls) {
      if (call.name.rfind("gl", 0) != 0 || call.name.rfind("glX", 0) == 0 || call.fake) continue;
      if (call.name == "glPassThrough") {
        current = (int)call.number(0);
        inMesh = true;
        callsOf[current];
      } else if (call.name == "glFinish") {
        inMesh = false;
      } else if (inMesh) {
        callsOf[current].push_back(call);
      }
    }
    std::map<int, Mesh> found;
    for (const auto &[n, calls] : callsOf) found[n] = readMesh(calls);
    return found;
  }

  void SetUp() override {
    ASSERT_TRUE(recording().ended && recording().exitStatus == 0) << recording().failure;
    ASSERT_TRUE(meshes().count(GetParam())) << "no mesh recorded for n = " << GetParam();
  }
  static const Mesh &mesh() { return meshes().at(GetParam()); }
  static float nf() { return (float)GetParam(); }
};

class DrawnSphereMesh : public SphereMesh {};
class EmptySphereMesh : public SphereMesh {};

TEST_P(DrawnSphereMesh, IsNQuadStripsOf2NPlus2VerticesAndNothingElse) {
  const int n = GetParam();
  EXPECT_TRUE(mesh().strayCalls.empty()) << "first stray call: " << mesh().strayCalls.front();
  ASSERT_EQ(mesh().strips.size(), (size_t)n);
  for (const Strip &strip : mesh().strips) {
    EXPECT_EQ(strip.mode, "GL_QUAD_STRIP");
    EXPECT_TRUE(strip.ended);
    EXPECT_EQ(strip.vertices.size(), (size_t)(2 * (n + 1)));
  }
}

TEST_P(DrawnSphereMesh, EveryNormalEqualsItsPosition) {
  int compared = 0;
  for (const Strip &strip : mesh().strips)
    for (const Vertex &v : strip.vertices) {
      EXPECT_EQ(v.normalText, v.positionText);
      compared++;
    }
  EXPECT_EQ(compared, 2 * GetParam() * (GetParam() + 1));
}

TEST_P(DrawnSphereMesh, VerticesLieOnTheUnitSphere) {
  for (const Strip &strip : mesh().strips)
    for (const Vertex &v : strip.vertices)
      EXPECT_NEAR(std::hypot(v.position[0], v.position[1], v.position[2]), 1.0, 1e-6)
          << v.positionText;
}

// Stack i runs from i/n to (i+1)/n in s; column j sits at j/n in t.
TEST_P(DrawnSphereMesh, TextureCoordinatesFollowStackAndColumn) {
  const int n = GetParam();
  for (int i = 0; i < (int)mesh().strips.size(); i++) {
    const std::vector<Vertex> &vertices = mesh().strips[i].vertices;
    for (int j = 0; j <= n && 2 * j + 1 < (int)vertices.size(); j++) {
      const Vertex &lower = vertices[2 * j], &upper = vertices[2 * j + 1];
      EXPECT_NEAR(lower.s, i / nf(), 1e-6) << "stack " << i << " column " << j;
      EXPECT_NEAR(lower.t, j / nf(), 1e-6) << "stack " << i << " column " << j;
      EXPECT_NEAR(upper.s, (i + 1) / nf(), 1e-6) << "stack " << i << " column " << j;
      EXPECT_NEAR(upper.t, j / nf(), 1e-6) << "stack " << i << " column " << j;
    }
  }
}

// Stacks climb from the south pole to the north pole in equal steps of the
// scene's π / n.
TEST_P(DrawnSphereMesh, StacksClimbFromSouthPoleToNorthPole) {
  const int n = GetParam();
  const double step = (double)scenePi / n;
  for (int i = 0; i < (int)mesh().strips.size(); i++) {
    const double lat0 = i * step - 1.570795f, lat1 = lat0 + step;
    for (size_t k = 0; k < mesh().strips[i].vertices.size(); k++) {
      const Vertex &v = mesh().strips[i].vertices[k];
      EXPECT_NEAR(v.position[2], std::sin(k % 2 ? lat1 : lat0), 2e-6)
          << "stack " << i << " vertex " << k;
    }
  }
  ASSERT_FALSE(mesh().strips.empty());
  for (size_t k = 0; k < mesh().strips.front().vertices.size(); k += 2)
    EXPECT_NEAR(mesh().strips.front().vertices[k].position[2], -1.0, 1e-6) << "south pole";
  for (size_t k = 1; k < mesh().strips.back().vertices.size(); k += 2)
    EXPECT_NEAR(mesh().strips.back().vertices[k].position[2], 1.0, 1e-6) << "north pole";
}

// Longitude of a vertex off the poles, in (-π, π].
double longitudeOf(const Vertex &v) {
  return std::atan2(v.position[1], v.position[0]);
}
bool offThePoles(const Vertex &v) {
  return std::hypot(v.position[0], v.position[1]) > 0.1;
}

TEST_P(DrawnSphereMesh, FirstColumnLiesOnThePlusXSide) {
  int checked = 0;
  for (const Strip &strip : mesh().strips)
    for (int k = 0; k < 2 && k < (int)strip.vertices.size(); k++) {
      const Vertex &v = strip.vertices[k];
      EXPECT_EQ(v.position[1], 0.0) << v.positionText;
      EXPECT_GE(v.position[0], 0.0) << v.positionText;
      if (offThePoles(v)) checked++;
    }
  EXPECT_GT(checked, 0);
}

TEST_P(DrawnSphereMesh, ColumnsAreEvenlySpacedAroundTheZAxis) {
  const int n = GetParam();
  for (const Strip &strip : mesh().strips)
    for (int j = 1; j < n; j++)
      for (int k = 0; k < 2; k++) {
        const Vertex &v = strip.vertices.at(2 * j + k);
        if (!offThePoles(v)) continue;
        double expected = 2 * j * M_PI / n;
        if (expected > M_PI) expected -= fullTurn;
        EXPECT_NEAR(longitudeOf(v), expected, 1e-5) << "column " << j << ": " << v.positionText;
      }
}

// The last column closes the ring where the first one began, at longitude 0
// (not at 2 · 3.14159, a hair short of a full turn, which would leave a
// sliver open); its texture coordinate t is 1 all the same.  As recorded, to
// seven digits: sphere_vertices_test compares every bit.
TEST_P(DrawnSphereMesh, LastColumnIsTheFirstOneAgain) {
  const int n = GetParam();
  for (const Strip &strip : mesh().strips)
    for (int k = 0; k < 2; k++) {
      const Vertex &last = strip.vertices.at(2 * n + k), &first = strip.vertices.at(k);
      EXPECT_EQ(last.positionText, first.positionText);
      EXPECT_EQ(last.t, 1.0);
    }
}

TEST_P(EmptySphereMesh, DrawsNothing) {
  EXPECT_TRUE(mesh().strips.empty());
  EXPECT_TRUE(mesh().strayCalls.empty()) << "first call: " << mesh().strayCalls.front();
}

INSTANTIATE_TEST_SUITE_P(Subdivisions, DrawnSphereMesh, testing::Values(3, 10),
                         [](const testing::TestParamInfo<int> &info) {
                           return "n" + std::to_string(info.param);
                         });
INSTANTIATE_TEST_SUITE_P(NoSubdivisions, EmptySphereMesh, testing::Values(0, -1),
                         [](const testing::TestParamInfo<int> &info) {
                           return info.param < 0 ? std::string("minus1") : "n0";
                         });

}  // namespace
