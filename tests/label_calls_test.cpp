// The calls the running program makes for its labelled axes, recorded with
// apitrace from start to Escape: the fonts built once, inside the first
// frame, and in every frame the three axes and their labels, each label one
// glCallLists between the saves and restores that keep the caller's state.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <math.h>

#include <string>
#include <vector>

#include "call_recording.h"

namespace {

static const int framesRecorded = 6;

// The value a call returned, from the dump's "name(...) = value".
std::string returned(const GlCall &call) {
  const size_t at = call.text.rfind(") = ");
  return at == std::string::npos ? "" : call.text.substr(at + 4);
}

class LabelCalls : public testing::Test {
 protected:
  // One run of the program for every test of the build.
  static const ProgramRecording &recording() {
    static const ProgramRecording run = sharedSpheresRecording(framesRecorded);
    return run;
  }
  static const std::vector<GlCall> &calls() {
    static const std::vector<GlCall> program = programCalls(recording());
    return program;
  }
  // The calls of each frame, up to and including its buffer swap.
  static std::vector<std::vector<GlCall>> frames() {
    std::vector<std::vector<GlCall>> split(1);
    for (const GlCall &call : calls()) {
      split.back().push_back(call);
      if (call.name == "glXSwapBuffers") split.emplace_back();
    }
    split.pop_back();  // what follows the last swap is no whole frame
    return split;
  }
  void SetUp() override {
    ASSERT_TRUE(recording().ended) << recording().failure;
    ASSERT_FALSE(calls().empty()) << recording().failure;
  }
};

// A call as expected: its name and, when checked, its values as the dump
// prints them, joined with ", ".
struct Expected {
  std::string name;
  bool checkArgs;
  std::string args;
};

Expected call(const char *name, const std::string &args) {
  return {name, true, args};
}
Expected anyArgs(const char *name) {
  return {name, false, ""};
}

// Matches expected against calls from index at on; returns the index after.
size_t expectSequence(const std::vector<GlCall> &calls, size_t at,
                      const std::vector<Expected> &expected, const std::string &what) {
  for (const Expected &e : expected) {
    if (at >= calls.size()) {
      ADD_FAILURE() << what << ": the calls end before " << e.name;
      return at;
    }
    const GlCall &c = calls[at];
    EXPECT_EQ(c.name, e.name) << what << ", call " << at << ": " << c.text;
    if (e.checkArgs) {
      EXPECT_EQ(c.argText(), e.args) << what << ", call " << at << ": " << c.text;
    }
    at++;
  }
  return at;
}

size_t indexOf(const std::vector<GlCall> &calls, const std::string &name, size_t from = 0) {
  for (size_t i = from; i < calls.size(); i++)
    if (calls[i].name == name) return i;
  return calls.size();
}

// The font bases, from the four glGenLists of the recording.
std::vector<std::string> fontBases(const std::vector<GlCall> &calls) {
  std::vector<std::string> bases;
  for (const GlCall &c : calls)
    if (c.name == "glGenLists") bases.push_back(returned(c));
  return bases;
}

TEST_F(LabelCalls, FontsAreBuiltOnceInTheFirstFrame) {
  const auto split = frames();
  ASSERT_GE(split.size(), (size_t)framesRecorded);
  const std::vector<GlCall> &first = split[0];
  const std::vector<std::string> bases = fontBases(calls());
  ASSERT_EQ(bases.size(), 4u) << "glGenLists over " << split.size() << " frames";
  for (const GlCall &c : calls()) {
    if (c.name == "glGenLists") {
      EXPECT_EQ(c.argText(), "128");
    }
  }

  // Inside the first frame, before anything is drawn with the lists.
  const size_t build = indexOf(first, "glGenLists");
  ASSERT_LT(build, first.size()) << "the fonts are built in the first frame";
  ASSERT_GT(build, 0u);
  EXPECT_LT(build, indexOf(first, "glCallLists"));
  EXPECT_EQ(first[build - 1].name, "glPixelStorei");
  EXPECT_EQ(first[build - 1].argText(), "GL_UNPACK_ALIGNMENT, 1");

  // Then, font by font and code by code, one bitmap per list.
  const struct {
    int height;
    int advance, f, i;  // usual advance, and those of 'f' and 'i'
  } fonts[] = {{13, 10, 10, 10}, {10, 6, 4, 3}, {13, 10, 10, 10}, {13, 8, 8, 8}};
  std::vector<Expected> expected;
  for (int f = 0; f < 4; f++) expected.push_back(call("glGenLists", "128"));
  for (int f = 0; f < 4; f++)
    for (int c = 32; c <= 125; c++) {
      const int base = atoi(bases[f].c_str());
      const int advance = c == 'f' ? fonts[f].f : c == 'i' ? fonts[f].i : fonts[f].advance;
      const std::string h = std::to_string(fonts[f].height);
      expected.push_back(call("glNewList", std::to_string(base + c) + ", GL_COMPILE"));
      expected.push_back(call(
          "glBitmap", "8, " + h + ", 0, 2, " + std::to_string(advance) + ", 0, blob(" + h + ")"));
      expected.push_back(call("glEndList", ""));
    }
  expectSequence(first, build, expected, "font build");

  size_t lists = 0;
  for (const GlCall &c : calls()) lists += c.name == "glNewList";
  EXPECT_EQ(lists, 4u * 94u) << "no list is compiled after the build";
}

// In every frame, the whole of the axes: lighting off, three lines, three
// labels, lighting back on.  Each label captures its anchor and draws at it
// under a pixel projection, with one glCallLists of one code in font 1.
TEST_F(LabelCalls, EveryFrameDrawsTheAxesAndTheirLabelsInOrder) {
  const std::vector<std::string> bases = fontBases(calls());
  ASSERT_EQ(bases.size(), 4u);
  const struct {
    const char *colour, *tip, *anchor;
  } axes[] = {
      {"{1, 1, 0, 1}", "{1, 0, 0}", "1.05, 0.05, 0.05, 1"},
      {"{0, 1, 1, 1}", "{0, 1, 0}", "0.05, 1.05, 0.05, 1"},
      {"{1, 0, 1, 1}", "{0, 0, 1}", "0.05, 0.05, 1.05, 1"},
  };
  const auto split = frames();
  ASSERT_GE(split.size(), (size_t)framesRecorded);
  for (size_t n = 0; n < split.size(); n++) {
    const std::vector<GlCall> &frame = split[n];
    const std::string what = "frame " + std::to_string(n);
    size_t at = indexOf(frame, "glDisable");
    ASSERT_LT(at, frame.size()) << what;
    at = expectSequence(frame, at, {call("glDisable", "GL_LIGHTING"), call("glPushMatrix", "")},
                        what);
    for (int a = 0; a < 3; a++) {
      const auto &axis = axes[a];
      at = expectSequence(
          frame, at,
          {call("glColor4fv", axis.colour), call("glBegin", "GL_LINES"),
           call("glVertex3f", "0, 0, 0"), call("glVertex3fv", axis.tip), call("glEnd", ""),
           call("glRasterPos4f", axis.anchor), anyArgs("glGetBooleanv"), anyArgs("glGetFloatv")},
          what);
      ASSERT_LT(at, frame.size());
      const std::vector<double> anchor = frame[at - 1].numbers(1);
      ASSERT_EQ(anchor.size(), 4u) << frame[at - 1].text;
      if (n == 0 && a == 0) {
        // The first label of the run builds the fonts first.
        EXPECT_EQ(frame[at].name, "glPixelStorei");
        at = indexOf(frame, "glEndList", at);
        while (at < frame.size() && frame[at].name != "glPushMatrix") at++;
      }
      at = expectSequence(frame, at,
                          {call("glPushMatrix", ""), call("glLoadIdentity", ""),
                           call("glMatrixMode", "GL_PROJECTION"), call("glPushMatrix", ""),
                           call("glLoadIdentity", ""), call("glOrtho", "0, 250, 0, 250, 0, 1"),
                           call("glMatrixMode", "GL_MODELVIEW"), anyArgs("glRasterPos4f")},
                          what);
      // The anchor's window position, its depth turned into an eye z.
      const GlCall &position = frame[at - 1];
      for (int i = 0; i < 4; i++)
        EXPECT_NEAR(position.number(i), i == 2 ? -anchor[2] : anchor[i], 1e-4)
            << what << ": " << position.text;
      at = expectSequence(
          frame, at,
          {call("glPushAttrib", "GL_DEPTH_BUFFER_BIT"), call("glEnable", "GL_DEPTH_TEST"),
           call("glPushAttrib", "GL_LIST_BIT"), call("glListBase", bases[0]),
           call("glCallLists", "1, GL_UNSIGNED_BYTE, blob(1)"), call("glPopAttrib", ""),
           call("glPopAttrib", ""), call("glMatrixMode", "GL_PROJECTION"), call("glPopMatrix", ""),
           call("glMatrixMode", "GL_MODELVIEW"), call("glPopMatrix", "")},
          what);
    }
    expectSequence(frame, at, {call("glPopMatrix", ""), call("glEnable", "GL_LIGHTING")}, what);
    size_t callLists = 0;
    for (const GlCall &c : frame) callLists += c.name == "glCallLists";
    EXPECT_EQ(callLists, 3u) << what << ": one per label";
  }
}

// Another X client, as a window manager would, resizes the program's window
// once its first frame is on screen; from the reshape that follows, every
// text's pixel projection spans the new size, as it spanned the old one
// before.
TEST(LabelCallsAfterResize, TextProjectionSpansTheWindowBeforeAndAfterARealResize) {
  std::string failure;
  const ProgramRecording recording = recordProgram({SPHERES_EXECUTABLE}, [&failure] {
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
      failure = "cannot open the X display";
      return;
    }
    const Window window = waitForSpheresFirstFrame(display);
    const bool drawn = window != 0;
    if (drawn) XResizeWindow(display, window, 400, 300);
    XSync(display, False);
    XCloseDisplay(display);
    if (!drawn) failure = "the program never showed its first frame";
    if (drawn) quitSpheresAfterFrames(4, &failure);
  });
  ASSERT_TRUE(failure.empty()) << failure;
  ASSERT_TRUE(recording.ended) << recording.failure;
  const std::vector<GlCall> calls = programCalls(recording);

  size_t resized = calls.size();
  for (size_t i = 0; i < calls.size() && resized == calls.size(); i++)
    if (calls[i].name == "glViewport" && calls[i].argText() == "0, 0, 400, 300") resized = i;
  ASSERT_LT(resized, calls.size()) << "no reshape to 400 x 300 was recorded";
  ASSERT_LT(resized + 3, calls.size());
  EXPECT_EQ(calls[resized + 3].argText(), "-4, 4, -3, 3, -500, 500") << calls[resized + 3].text;

  // Label projections: glOrtho(0, W, 0, H, 0, 1).
  int before = 0, after = 0;
  for (size_t i = 0; i < calls.size(); i++) {
    const GlCall &c = calls[i];
    if (c.name != "glOrtho" || c.number(0) != 0 || c.number(4) != 0 || c.number(5) != 1) continue;
    if (i < resized) {
      EXPECT_EQ(c.argText(), "0, 250, 0, 250, 0, 1") << "before the resize, call " << i;
      before++;
    } else {
      EXPECT_EQ(c.argText(), "0, 400, 0, 300, 0, 1") << "after the resize, call " << i;
      after++;
    }
  }
  EXPECT_GE(before, 3) << "a whole frame of labels before the resize";
  EXPECT_GE(after, 3) << "a whole frame of labels after it";
}

}  // namespace
