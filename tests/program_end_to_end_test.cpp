// The built program, run as a person runs it: its window on the display, the
// two ways out (Escape and the right-button menu) and their exit status.
#include <stdlib.h>
#include <sys/wait.h>

#include <string>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "frame_features.h"
#include "program.h"
#include "test_time.h"
#include "x_windows.h"

namespace {

// How long a program that has been told to quit may take to be gone: only a
// bound on the wait, generous for a loaded machine.
static const double exitWait = 10.0;

std::string describe(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

class ProgramEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start()) << "cannot run " << SPHERES_EXECUTABLE;
    window = program.window();
    ASSERT_NE(window, 0ul) << "the program showed no \"Spheres\" window";
  }

  // The program must have ended by itself with status 0.
  void expectCleanExit() {
    int status = 0;
    ASSERT_TRUE(program.waitForExit(exitWait, &status)) << "the program is still running";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
  }

  Display *display() { return static_cast<Display *>(program.display()); }

  // One RGB pixel of the window as it is on the screen now.
  unsigned long pixel(int x, int y) {
    XImage *image = XGetImage(display(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long value = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return value;
  }

  SpheresProgram program;  // killed at the end of every test that leaves it running
  unsigned long window = 0;
};

TEST_F(ProgramEndToEnd, OpensADoubleBufferedRgbWindowWithDepthTitledSpheresAt50_50Sized250) {
  EXPECT_EQ(program.title(window), "Spheres");
  const ProgramWindowGeometry at = program.geometry(window);
  EXPECT_EQ(at.x, 50);
  EXPECT_EQ(at.y, 50);
  EXPECT_EQ(at.width, 250);
  EXPECT_EQ(at.height, 250);

  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(display(), window, &attributes));
  XVisualInfo wanted;
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo *visual = XGetVisualInfo(display(), VisualIDMask, &wanted, &count);
  ASSERT_TRUE(visual && count == 1);
  int rgba = 0, doubleBuffer = 0, depthBits = 0;
  glXGetConfig(display(), visual, GLX_RGBA, &rgba);
  glXGetConfig(display(), visual, GLX_DOUBLEBUFFER, &doubleBuffer);
  glXGetConfig(display(), visual, GLX_DEPTH_SIZE, &depthBits);
  XFree(visual);
  EXPECT_TRUE(rgba);
  EXPECT_TRUE(doubleBuffer);
  EXPECT_GT(depthBits, 0);
}

// The idle callback asks for a frame every time it runs, so the spinning
// spheres keep changing the picture with nobody touching anything.
TEST_F(ProgramEndToEnd, KeepsDrawingTheSpinningSpheresOnALightGreyBackground) {
  const Clock::time_point deadline = deadlineAfter(10.0);
  while (pixel(2, 2) != BACKGROUND_PIXEL && Clock::now() < deadline) pauseMilliseconds(20);
  ASSERT_EQ(pixel(2, 2), BACKGROUND_PIXEL) << "the background was never drawn";

  // A strip across the upper right sphere (centred at 187, 62).
  auto strip = [this] {
    XImage *image = XGetImage(display(), window, 150, 62, 75, 1, AllPlanes, ZPixmap);
    std::string pixels;
    for (int x = 0; image && x < 75; x++) pixels += std::to_string(XGetPixel(image, x, 0)) + ",";
    if (image) XDestroyImage(image);
    return pixels;
  };
  const std::string first = strip();
  bool changed = false;
  while (!changed && Clock::now() < deadline) {
    pauseMilliseconds(20);
    changed = strip() != first;
  }
  EXPECT_TRUE(changed) << "the spheres stood still";
}

TEST_F(ProgramEndToEnd, EscapeEndsTheProgramWithStatusZero) {
  program.movePointer(125, 125);  // the keyboard follows the pointer
  program.typeKey(XK_Escape);
  expectCleanExit();
}

// The menu is opened by a right click and stays open; a click on its entry
// chooses it.  (Holding the right button and letting go over the entry does
// not choose it here: freeglut only highlights the entry under the pointer
// once the button that opened the menu is up.)
TEST_F(ProgramEndToEnd, QuitterOnTheRightButtonMenuEndsTheProgramWithStatusZero) {
  const struct {
    const char *name;
    int button;  // X button that clicks the entry
  } cases[] = {{"left click on Quitter", 1}, {"right click on Quitter", 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (!program.running()) {
      ASSERT_TRUE(program.start());
      window = program.window();
      ASSERT_NE(window, 0ul);
    }
    program.movePointer(100, 100);
    program.pressButton(3);
    program.releaseButton(3);
    ASSERT_TRUE(program.waitForMenu(true)) << "the right button opened no menu";

    // The menu opens with its corner at the pointer; its one entry fills it.
    const ProgramWindowGeometry menu = program.geometry(program.menuWindow());
    const ProgramWindowGeometry main = program.geometry(window);
    ASSERT_TRUE(menu.found && main.found)
        << (menu.found ? "the program's window" : "the menu") << " was gone before it could be "
        << "measured: " << program.xErrors().lastError();
    EXPECT_EQ(menu.x - main.x, 100);
    EXPECT_EQ(menu.y - main.y, 100);
    program.glidePointer(menu.x - main.x + menu.width / 2, menu.y - main.y + menu.height / 2, 2);
    program.pressButton(c.button);
    program.releaseButton(c.button);
    expectCleanExit();
  }
}

// GLUT reads its own options from the command line the program hands it:
// with no DISPLAY in the environment, -display alone says where to open.
TEST(ProgramCommandLine, GoesToGlut) {
  const char *display = getenv("DISPLAY");
  ASSERT_TRUE(display && *display);
  const std::string where = display;
  SpheresProgram program;
  ASSERT_TRUE(program.start({"-display", where}, {"DISPLAY="}));
  const unsigned long window = program.window();
  ASSERT_NE(window, 0ul) << "no window on " << where << " from -display";
  EXPECT_EQ(program.title(window), "Spheres");
}

// A window can be gone by the time the server answers a question about it
// (a menu, the window of a program that has just quit): the query answers
// "not found" and the X error is recorded, where Xlib's default handler
// would end the test process.
TEST(ProgramWindowQueries, AnswerNotFoundForAWindowThatIsGoneAndTheTestGoesOn) {
  SpheresProgram program;  // its X connection only: no program is started
  Display *display = static_cast<Display *>(program.display());
  ASSERT_NE(display, nullptr);
  const Window gone =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  EXPECT_FALSE(program.geometry(gone).found);
  EXPECT_EQ(program.title(gone), "");
  EXPECT_GE(program.xErrors().errors(), 1);
  EXPECT_NE(program.xErrors().lastError().find("Bad"), std::string::npos)
      << program.xErrors().lastError();
}

}  // namespace
