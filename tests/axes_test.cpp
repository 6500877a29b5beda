// The reference axes and the grid, as the program's own frames show them and
// as OpenGL's feedback mode reports the lines and labels sent.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "frame_features.h"
#include "gl_canvas.h"
#include "glyph_rows.h"
#include "labels.h"
#include "test_window.h"
#include "viewer_state.h"

namespace {

// The program's window and view: 250 x 250 pixels for x and y from -3 to 3,
// so one unit is 250 / 6 pixels and the origin is at the centre.
static const int windowSize = 250;
static const double unit = windowSize / 6.0;
static const double centre = windowSize / 2.0;

struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};
static const Rgb yellow{255, 255, 0}, cyan{0, 255, 255}, magenta{255, 0, 255};

bool isGrey(Rgb p) {
  return p.r == p.g && p.g == p.b && (p.r == 127 || p.r == 128);
}

// Frame pixels addressed the OpenGL way: y counts up from the bottom row.
Rgb pixel(const Frame &frame, int x, int y) {
  const unsigned char *p = frame.at(x, frame.height - 1 - y);
  return {p[0], p[1], p[2]};
}

bool isBackgroundAt(const Frame &frame, int x, int y) {
  return isBackground(frame.at(x, frame.height - 1 - y));
}

// A label as it should appear: its glyph, colour, and the anchor's place on
// the screen in units from the centre (x right, y up) after the scene's
// orientation.
struct LabelView {
  const char *text;
  const GlyphRows &rows;
  Rgb colour;
  double x, y;
};

// The lower-left pixel of a label's cell: the glyph origin (0, 2) sits on
// the anchor.
int cellLeft(const LabelView &l) {
  return (int)floor(centre + l.x * unit);
}
int cellBottom(const LabelView &l) {
  return (int)floor(centre + l.y * unit) - 2;
}

// Each pixel of the cell has the label's colour exactly where its glyph has
// a bit; where it has none, whatever lies behind shows (never that colour).
void expectLabel(const Frame &frame, const LabelView &l) {
  SCOPED_TRACE(std::string("label ") + l.text);
  for (int row = 0; row < (int)l.rows.size(); row++)
    for (int col = 0; col < 8; col++) {
      const bool set = l.rows[row] & (0x80 >> col);
      const Rgb p = pixel(frame, cellLeft(l) + col, cellBottom(l) + row);
      EXPECT_EQ(p == l.colour, set) << "cell pixel " << col << "," << row << " is " << (int)p.r
                                    << "," << (int)p.g << "," << (int)p.b;
    }
}

bool insideCell(const LabelView &l, int x, int y) {
  return x >= cellLeft(l) && x < cellLeft(l) + 8 && y >= cellBottom(l) &&
         y < cellBottom(l) + (int)l.rows.size();
}

// Pixels of one colour in the frame, outside the given label cells.
std::vector<std::pair<int, int>> pixelsOf(const Frame &frame, Rgb colour,
                                          const std::vector<LabelView> &exclude) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < frame.height; y++)
    for (int x = 0; x < frame.width; x++) {
      if (!(pixel(frame, x, y) == colour)) continue;
      bool excluded = false;
      for (const LabelView &l : exclude) excluded = excluded || insideCell(l, x, y);
      if (!excluded) found.emplace_back(x, y);
    }
  return found;
}

class Axes : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), windowSize);
    ASSERT_EQ(glutGet(GLUT_WINDOW_HEIGHT), windowSize);
  }
  void TearDown() override { resetSpheresState(); }

  Frame frame() {
    drawFrame();
    return lastFrame();
  }
};

// In the default view the anchors (1.05, 0.05, 0.05), (0.05, 1.05, 0.05) and
// (0.05, 0.05, 1.05) land at these screen places.
static const std::vector<LabelView> defaultLabels = {
    {"x", labelGlyphX, yellow, 1.05, 0.05},
    {"y", labelGlyphY, cyan, 0.05, 1.05},
    {"z", labelGlyphZ, magenta, 0.05, 0.05},
};

TEST_F(Axes, DefaultViewShowsXRightAndYUpFromTheCentre) {
  const Frame f = frame();
  const struct {
    const char *axis;
    Rgb colour;
    bool horizontal;
  } cases[] = {{"x", yellow, true}, {"y", cyan, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.axis) + " axis");
    const auto found = pixelsOf(f, c.colour, defaultLabels);
    ASSERT_FALSE(found.empty());
    int lowest = windowSize, highest = -1;
    for (auto [x, y] : found) {
      const int along = c.horizontal ? x : y, across = c.horizontal ? y : x;
      EXPECT_NEAR(across, centre, 1.0) << "pixel " << x << "," << y << " is off the axis";
      lowest = std::min(lowest, along);
      highest = std::max(highest, along);
    }
    EXPECT_NEAR(lowest, centre, 1.0) << "starts at the centre";
    EXPECT_NEAR(highest - lowest + 1, unit, 1.5) << "one unit long";
    // The line is unbroken: every pixel along it has the colour.
    EXPECT_GE((int)found.size(), highest - lowest + 1);
  }
  EXPECT_LE(pixelsOf(f, magenta, defaultLabels).size(), 2u)
      << "the z axis points at the viewer and shows as a point at most";
}

TEST_F(Axes, DefaultViewLabelsTheAxesInTheirColours) {
  const Frame f = frame();
  for (const LabelView &l : defaultLabels) expectLabel(f, l);
}

// Turned 90 degrees about X, y points at the viewer and z down; the sphere
// at (1.5, 1.5, 0) now stands at (1.5, 0, 1.5), in front of the outer half
// of the x axis and of its label.
TEST_F(Axes, QuarterTurnAboutXHidesTheXLabelBehindASphere) {
  viewerState.orientation[0] = 90;
  const Frame f = frame();
  const std::vector<LabelView> turned = {
      {"y", labelGlyphY, cyan, 0.05, -0.05},
      {"z", labelGlyphZ, magenta, 0.05, -1.05},
  };
  for (const LabelView &l : turned) expectLabel(f, l);

  const LabelView hiddenX = {"x", labelGlyphX, yellow, 1.05, -0.05};
  for (int row = 0; row < 13; row++)
    for (int col = 0; col < 8; col++)
      EXPECT_FALSE(pixel(f, cellLeft(hiddenX) + col, cellBottom(hiddenX) + row) == yellow)
          << "x label pixel " << col << "," << row;

  const auto axis = pixelsOf(f, yellow, {});
  ASSERT_FALSE(axis.empty());
  int farthest = 0;
  for (auto [x, y] : axis) farthest = std::max(farthest, x);
  // The sphere's edge is half a unit from the centre.
  EXPECT_NEAR(farthest - centre, unit / 2, 3.0) << "the axis disappears behind the sphere";
}

TEST_F(Axes, LightingIsRestoredAfterTheAxes) {
  Canvas canvas(CanvasProjection::Scene);
  for (bool lit : {true, false}) {
    if (lit)
      glEnable(GL_LIGHTING);
    else
      glDisable(GL_LIGHTING);
    viewerDrawAxes();
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), lit);
  }
}

// Unlit, the spheres would take the last colour the axes set (magenta) and
// show no green at all; lit by the green light they do.
TEST_F(Axes, SpheresInTheFrameAreLit) {
  const Frame f = frame();
  int greenish = 0;
  const int cx = (int)(centre + 1.5 * unit), cy = (int)(centre + 1.5 * unit);
  for (int y = cy - 20; y <= cy + 20; y++)
    for (int x = cx - 20; x <= cx + 20; x++) greenish += pixel(f, x, y).g > 40;
  EXPECT_GT(greenish, 100);
}

// ---------------------------------------------------------------------------
// The grid.

TEST_F(Axes, GridLinesStandAtIntegerCoordinates) {
  gridVisible = 1;
  const Frame f = frame();
  // Along a row and a column near the window's edge, clear of the spheres
  // (which reach 2.5 units out) and the axes.
  const int edge = (int)(centre + 2.8 * unit);
  for (int k = -2; k <= 2; k++) {
    const double at = centre + k * unit;
    bool column = false, row = false;
    for (int d = -1; d <= 1; d++) {
      column = column || isGrey(pixel(f, (int)floor(at) + d, edge));
      row = row || isGrey(pixel(f, edge, (int)floor(at) + d));
    }
    EXPECT_TRUE(column) << "line x = " << k;
    EXPECT_TRUE(row) << "line y = " << k;
    // Half way to the next line there is only the background.
    const int between = (int)floor(at + unit / 2);
    EXPECT_TRUE(isBackgroundAt(f, between, edge)) << "between x = " << k << " and " << k + 1;
    EXPECT_TRUE(isBackgroundAt(f, edge, between)) << "between y = " << k << " and " << k + 1;
  }
}

TEST_F(Axes, GridTwiceToggledRestoresThePicture) {
  const Frame without = frame();
  viewerToggleGrid();
  EXPECT_EQ(gridVisible, 1);
  const Frame with = frame();
  viewerToggleGrid();
  EXPECT_EQ(gridVisible, 0);
  const Frame again = frame();
  EXPECT_NE(with.rgb, without.rgb) << "the grid shows";
  EXPECT_EQ(again.rgb, without.rgb) << "pixel for pixel the picture without the grid";
}

// Feedback mode returns every line and bitmap sent, in order, in window
// coordinates.  Under a projection from -250 to 250 nothing of the grid is
// clipped, and window x = 125 + x / 2 in the 250-pixel window.
struct FeedbackVertex {
  float x, y, z;  // scene units, converted back from window coordinates
  float rgba[4];
};
struct FeedbackItem {
  GLenum token;  // GL_LINE_TOKEN (reset or not) or GL_BITMAP_TOKEN
  std::vector<FeedbackVertex> vertices;
};

std::vector<FeedbackItem> feedbackOfAxes() {
  std::vector<float> buffer(1 << 16);
  Canvas canvas;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-250, 250, -250, 250, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glFeedbackBuffer((GLsizei)buffer.size(), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  viewerDrawAxes();
  const GLint count = glRenderMode(GL_RENDER);
  EXPECT_GT(count, 0) << "the feedback buffer overflowed";

  std::vector<FeedbackItem> items;
  auto vertexAt = [&](GLint i) {
    FeedbackVertex v;
    v.x = (buffer[i] - 125.0f) * 2;
    v.y = (buffer[i + 1] - 125.0f) * 2;
    v.z = (0.5f - buffer[i + 2]) * 20;  // depth 0..1 back to z 10..-10
    for (int c = 0; c < 4; c++) v.rgba[c] = buffer[i + 3 + c];
    return v;
  };
  for (GLint i = 0; i < count;) {
    const GLenum token = (GLenum)buffer[i++];
    FeedbackItem item{token, {}};
    int vertices = 0;
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      item.token = GL_LINE_TOKEN;
      vertices = 2;
    } else if (token == GL_BITMAP_TOKEN || token == GL_POINT_TOKEN) {
      vertices = 1;
    } else if (token == GL_POLYGON_TOKEN) {
      vertices = (int)buffer[i++];
    } else {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
    for (int v = 0; v < vertices; v++, i += 7) item.vertices.push_back(vertexAt(i));
    items.push_back(item);
  }
  return items;
}

void expectVertex(const FeedbackVertex &v, float x, float y, float z, const float *rgba,
                  const std::string &what) {
  EXPECT_NEAR(v.x, x, 1e-3) << what;
  EXPECT_NEAR(v.y, y, 1e-3) << what;
  EXPECT_NEAR(v.z, z, 1e-3) << what;
  // OpenGL carries colours at an implementation's own precision, which need
  // be no finer than the colour buffer's 8 bits: the grey's 0.5 may come
  // back as 128/255.  One level still tells every colour here from any other.
  for (int c = 0; c < 4; c++)
    EXPECT_NEAR(v.rgba[c], rgba[c], 1.0 / 255) << what << ", colour " << c;
}

TEST_F(Axes, FeedbackShowsThreeAxesThreeLabelsAndFourHundredGridLines) {
  // The axes in yellow, cyan and magenta, the grid in half grey: RGBA.
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
  const struct {
    const char *axis;
    float colour[4];
    float tip[3];
    float anchor[3];
  } axes[] = {
      {"x", {1, 1, 0, 1}, {1, 0, 0}, {1.05f, 0.05f, 0.05f}},
      {"y", {0, 1, 1, 1}, {0, 1, 0}, {0.05f, 1.05f, 0.05f}},
      {"z", {1, 0, 1, 1}, {0, 0, 1}, {0.05f, 0.05f, 1.05f}},
  };
  for (int grid : {0, 1}) {
    SCOPED_TRACE(grid ? "grid on" : "grid off");
    gridVisible = grid;
    const std::vector<FeedbackItem> items = feedbackOfAxes();
    ASSERT_EQ(items.size(), 6u + (grid ? 400u : 0u));
    for (int a = 0; a < 3; a++) {
      const std::string what = std::string(axes[a].axis) + " axis";
      const FeedbackItem &line = items[2 * a];
      ASSERT_EQ(line.token, (GLenum)GL_LINE_TOKEN) << what;
      expectVertex(line.vertices[0], 0, 0, 0, axes[a].colour, what + " start");
      const float *tip = axes[a].tip;
      expectVertex(line.vertices[1], tip[0], tip[1], tip[2], axes[a].colour, what + " tip");
      const FeedbackItem &label = items[2 * a + 1];
      ASSERT_EQ(label.token, (GLenum)GL_BITMAP_TOKEN) << what << " label, one glyph";
      // The text is placed at the anchor's window position; its depth is
      // taken on the pixel projection, so only x and y are compared.
      EXPECT_NEAR(label.vertices[0].x, axes[a].anchor[0], 1e-3) << what << " label";
      EXPECT_NEAR(label.vertices[0].y, axes[a].anchor[1], 1e-3) << what << " label";
      for (int c = 0; c < 4; c++)
        EXPECT_FLOAT_EQ(label.vertices[0].rgba[c], axes[a].colour[c]) << what << " label";
    }
    if (!grid) continue;
    // In order: for i = -100 .. 99, a line along y at x = i, then one along
    // x at y = i, each from +200 to -200.
    for (int k = 0; k < 200; k++) {
      const float i = -100.0f + k;
      const FeedbackItem &alongY = items[6 + 2 * k];
      const FeedbackItem &alongX = items[6 + 2 * k + 1];
      const std::string at = std::to_string((int)i);
      ASSERT_EQ(alongY.token, (GLenum)GL_LINE_TOKEN);
      ASSERT_EQ(alongX.token, (GLenum)GL_LINE_TOKEN);
      expectVertex(alongY.vertices[0], i, 200, 0, grey, "x = " + at + " first end");
      expectVertex(alongY.vertices[1], i, -200, 0, grey, "x = " + at + " second end");
      expectVertex(alongX.vertices[0], 200, i, 0, grey, "y = " + at + " first end");
      expectVertex(alongX.vertices[1], -200, i, 0, grey, "y = " + at + " second end");
    }
  }
}

}  // namespace
