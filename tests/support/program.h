// The built spheres program run as a child process on the test's X display,
// found by its window and driven with real X input (XTest), as a person would
// drive it.  Needs no GLUT or OpenGL in the test process.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class XErrorTrap;
class XInput;

struct ProgramWindowGeometry {
  bool found = false;  // the window was there to answer; all zero if not
  int x = 0, y = 0;    // top-left corner on the screen
  int width = 0, height = 0;
};

// The ASAN_OPTIONS=... entry for a program started with a library preloaded:
// this process's options, and a sanitizer build's run-time told not to
// object to the preloaded library coming first.
std::string asanOptionsForPreload();

class SpheresProgram {
 public:
  SpheresProgram();
  ~SpheresProgram();  // kills the program if it is still running
  SpheresProgram(const SpheresProgram &) = delete;
  SpheresProgram &operator=(const SpheresProgram &) = delete;

  // Runs SPHERES_EXECUTABLE with the given arguments after argv[0], with this
  // process's environment plus the NAME=value entries of extraEnvironment.
  // Returns false when the program could not be started.
  bool start(const std::vector<std::string> &args = {},
             const std::vector<std::string> &extraEnvironment = {});
  pid_t pid() const { return child; }

  // Waits for the program's mapped "Spheres" window (one that did not exist
  // before start) and returns its id, or 0 when none appeared in time.
  unsigned long window(double seconds = 10.0);
  // The program's pop-up menu window while it is mapped, else 0.
  unsigned long menuWindow();
  // Waits until the menu is mapped (shown) or unmapped; returns whether it is.
  bool waitForMenu(bool shown, double seconds = 5.0);

  std::string title(unsigned long windowId);
  ProgramWindowGeometry geometry(unsigned long windowId);

  // Waits for the program to end.  Returns true, with the waitpid status in
  // *status, when it ended in time; false when it is still running.
  bool waitForExit(double seconds, int *status);
  // Ends the program at once (SIGKILL) and reaps it; harmless when it is gone.
  void kill();
  bool running();

  // Real input on the shared display.  Positions are pixels of the program's
  // window (origin at its top-left); keyboard focus follows the pointer.
  void movePointer(int x, int y);
  // Moves in steps of at most `step` pixels from the current position, so
  // that every window on the way sees the pointer pass.
  void glidePointer(int x, int y, int step = 4);
  void pressButton(int button);  // X buttons: 1 left, 2 middle, 3 right
  void releaseButton(int button);
  void typeKey(unsigned long keysym);
  // The sender of all of the above, its origin at the program's window, for
  // input composed of several events (sent on settle()).
  XInput &input();

  // The Xlib connection used for all of the above (a Display *).  X errors
  // on it, such as a query about a window that has just gone, are recorded
  // in xErrors() rather than ending the test process.
  void *display() const { return connection; }
  XErrorTrap &xErrors() { return *trap; }

 private:
  unsigned long findNewWindow(const char *name, bool mapped);
  void pointerPosition(int *x, int *y);

  void *connection = nullptr;
  XInput *sender = nullptr;
  XErrorTrap *trap = nullptr;
  pid_t child = -1;
  std::vector<unsigned long> before;  // top-level windows that existed before start
  unsigned long mainWindow = 0;
};
