#include "test_window.h"

#include <stdlib.h>
#include <unistd.h>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>

#include "labels.h"
#include "scene.h"
#include "test_time.h"
#include "viewer_state.h"

// Copies of the state records as the program starts, taken before any test runs.
static const SceneState initialScene = sceneState;
static const ViewerState initialViewer = viewerState;
static const int initialGrid = gridVisible;

static int frames = 0;
static Frame captured;

// The pixels of each frame are taken as the program swaps its buffers, the
// last moment at which OpenGL promises what the back buffer holds: after the
// swap its contents are undefined, and the front buffer, the window itself,
// is only as good as the pixels the window system keeps.  Every test
// executable is linked with --wrap=glutSwapBuffers (tests/CMakeLists.txt), so
// the swap in the program's display callback reaches __wrap_glutSwapBuffers,
// which reads the finished back buffer and then swaps.
extern "C" void __real_glutSwapBuffers(void);
extern "C" void __wrap_glutSwapBuffers(void) {
  captured.width = glutGet(GLUT_WINDOW_WIDTH);
  captured.height = glutGet(GLUT_WINDOW_HEIGHT);
  std::vector<unsigned char> bottomUp(captured.width * captured.height * 3);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, captured.width, captured.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  glPopClientAttrib();
  captured.rgb.resize(bottomUp.size());
  const size_t row = captured.width * 3;
  for (int y = 0; y < captured.height; y++)
    std::copy(&bottomUp[(captured.height - 1 - y) * row], &bottomUp[(captured.height - y) * row],
              &captured.rgb[y * row]);
  __real_glutSwapBuffers();
}

// The display callback is the program's own; the wrapper only counts frames.
static void countingDisplay(void) {
  display();
  frames++;
}

void openSpheresWindow() {
  static bool open = false;
  if (open) return;
  const char *display = getenv("DISPLAY");
  ASSERT_TRUE(display && *display)
      << "These tests draw in a real window and need an X display: set DISPLAY, or run them "
         "through scripts/test.sh, which starts a virtual one (Xvfb).";
  static char name[] = "spheres-test";
  static char *argv[] = {name, nullptr};
  int argc = 1;
  startSpheres(&argc, argv);
  glutDisplayFunc(countingDisplay);
  open = true;
  ASSERT_TRUE(pumpUntil([] { return frames > 0; })) << "the window never drew its first frame";
}

int framesDrawn() {
  return frames;
}

void pumpEvents() {
  // A round trip makes sure that every event the server has produced so far
  // has arrived, so one pass of the loop sees all of them.
  XSync(glXGetCurrentDisplay(), False);
  glutMainLoopEvent();
}

bool pumpUntil(const std::function<bool()> &done, double seconds) {
  const Clock::time_point deadline = deadlineAfter(seconds);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    pumpEvents();
    if (!done()) pauseMilliseconds(2);
  }
  return true;
}

bool resizeWindow(int width, int height) {
  glutReshapeWindow(width, height);
  return pumpUntil([width, height] {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[2] == width && viewport[3] == height && glutGet(GLUT_WINDOW_WIDTH) == width &&
           glutGet(GLUT_WINDOW_HEIGHT) == height;
  });
}

void drawFrame() {
  const int before = frames;
  glutPostRedisplay();
  ASSERT_TRUE(pumpUntil([before] { return frames > before; })) << "no frame was drawn";
}

Frame lastFrame() {
  return captured;
}

void resetSpheresState() {
  sceneState = initialScene;
  viewerState = initialViewer;
  gridVisible = initialGrid;
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
