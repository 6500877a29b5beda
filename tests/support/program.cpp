/*
 * Starts the built spheres program as a child process and drives it from a separate Xlib
 * connection. start records the existing top-level windows, forks and execs; window() and
 * menuWindow() then look only among windows that were not in that record. Each input method first
 * moves the XInput sender's origin to the main window, so that positions stay window-relative. The
 * child pid is shared state: it is positive until waitForExit or kill reaps the program, and -1
 * after that, so that later calls leave the reaped pid alone.
 */
#include "program.h"
#include "test_time.h"
#include "x_input.h"
#include "x_windows.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

// The process's environment, read in start to build the child's envp.
extern char **environ;

namespace {

void shortWait() {
  pauseMilliseconds(10);
}

Display *asDisplay(void *connection) {
  return static_cast<Display *>(connection);
}

// The direct children of the root window, or an empty list when the query fails; they are copied
// before XFree releases Xlib's array.
std::vector<unsigned long> topLevelWindows(Display *display) {
  std::vector<unsigned long> windows;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    windows.assign(children, children + count);
    XFree(children);
  }
  return windows;
}

}  // namespace

// Any inherited options come first with a colon after them: ASAN_OPTIONS=detect_leaks=0 becomes
// ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0.
std::string asanOptionsForPreload() {
  const char *asan = getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
         "verify_asan_link_order=0";
}

SpheresProgram::SpheresProgram() {
  // A server started without -noreset resets when its last client leaves and
  // refuses connections for a moment: try again for a while.
  const auto deadline = deadlineAfter(5.0);
  // Retries only while DISPLAY is set; without it there is no server to wait for, and the loop
  // ends at once.
  while (!(connection = XOpenDisplay(nullptr)) && getenv("DISPLAY") && Clock::now() < deadline)
    shortWait();
  if (!connection)
    ADD_FAILURE() << "cannot open the X display: set DISPLAY, or run the tests through "
                     "scripts/test.sh, which starts a virtual one (Xvfb)";
  else
    sender = new XInput(asDisplay(connection));
  trap = new XErrorTrap(asDisplay(connection));
}

SpheresProgram::~SpheresProgram() {
  kill();
  delete sender;
  delete trap;
  if (connection) XCloseDisplay(asDisplay(connection));
}

bool SpheresProgram::start(const std::vector<std::string> &args,
                           const std::vector<std::string> &extraEnvironment) {
  if (!connection || child > 0) return false;
  // Windows that exist now are skipped by findNewWindow, so a window with the same title that is
  // already open is not taken for this program's.
  before = topLevelWindows(asDisplay(connection));
  mainWindow = 0;

  std::vector<std::string> argStrings = {SPHERES_EXECUTABLE};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char *> argv;
  // These pointers point into argStrings, which must stay alive and keep its size until execve
  // copies them.
  for (std::string &arg : argStrings) argv.push_back(&arg[0]);
  argv.push_back(nullptr);

  // The added entries replace inherited ones of the same name.
  std::vector<std::string> envStrings = extraEnvironment;
  for (char **entry = environ; *entry; entry++) {
    const char *equals = strchr(*entry, '=');
    const size_t nameLength = equals ? size_t(equals - *entry) : strlen(*entry);
    const bool replaced =
        std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string &e) {
          // The comparison covers the name and its '=', so DISPLAY does not match DISPLAYX: for
          // the entry DISPLAY=:0, nameLength is 7, and the first 8 characters, DISPLAY=, are
          // compared with each extra entry.
          return e.compare(0, nameLength + 1, *entry, nameLength + 1) == 0;
        });
    if (!replaced) envStrings.push_back(*entry);
  }
  std::vector<char *> envp;
  for (std::string &entry : envStrings) envp.push_back(&entry[0]);
  envp.push_back(nullptr);

  // The program ends with this process, however this process ends: a test
  // that fails or is stopped at its time limit must not leave a program
  // behind on the display, whose windows and open menu would take the next
  // test's pointer and clicks.  Between fork and exec the child calls only
  // what is safe there (this process has other threads).
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The kernel sends SIGKILL to the child when the thread that forked it ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent was gone before the line above
    // execve returns only when it fails; the status 127 is then what waitForExit reports.
    execve(SPHERES_EXECUTABLE, argv.data(), envp.data());
    _exit(127);
  }
  child = pid;
  return true;
}

// The round trip makes windows the program has created by now show up in the tree query.
unsigned long SpheresProgram::findNewWindow(const char *name, bool mapped) {
  Display *display = asDisplay(connection);
  XSync(display, False);
  return findTopLevelWindow(display, name, mapped, before);
}

unsigned long SpheresProgram::window(double seconds) {
  // The id is kept after the first find; start clears it.
  if (mainWindow) return mainWindow;
  if (!connection || child <= 0) return 0;
  const auto deadline = deadlineAfter(seconds);
  while (Clock::now() < deadline) {
    mainWindow = findNewWindow("Spheres", true);
    if (mainWindow) return mainWindow;
    // Gives up early when the program has already exited, rather than waiting out the whole time.
    if (!running()) return 0;
    shortWait();
  }
  return 0;
}

unsigned long SpheresProgram::menuWindow() {
  if (!connection) return 0;
  return findNewWindow("freeglut menu", true);
}

// Polls until the menu's state matches shown or the deadline passes, then reports the state as it
// is, so the caller compares the result with shown.
bool SpheresProgram::waitForMenu(bool shown, double seconds) {
  const auto deadline = deadlineAfter(seconds);
  while ((menuWindow() != 0) != shown && Clock::now() < deadline) shortWait();
  return menuWindow() != 0;
}

std::string SpheresProgram::title(unsigned long windowId) {
  char *name = nullptr;
  std::string result;
  // XFetchName can succeed and still give a null name when the window has no title; the result
  // then stays empty.
  if (connection && XFetchName(asDisplay(connection), windowId, &name) && name) result = name;
  if (name) XFree(name);
  return result;
}

// XGetGeometry gives the size, but a position relative to the parent; translating the window's
// (0,0) into root coordinates writes its screen corner over x and y.
ProgramWindowGeometry SpheresProgram::geometry(unsigned long windowId) {
  ProgramWindowGeometry result;
  if (!connection || !windowId) return result;
  Display *display = asDisplay(connection);
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // Either request fails, and returns 0, when the window is gone.
  if (!XGetGeometry(display, windowId, &root, &x, &y, &width, &height, &border, &depth) ||
      !XTranslateCoordinates(display, windowId, root, 0, 0, &x, &y, &child))
    return result;
  result.found = true;
  result.x = x;
  result.y = y;
  result.width = int(width);
  result.height = int(height);
  return result;
}

bool SpheresProgram::running() {
  if (child <= 0) return false;
  // Looks without reaping, so that waitForExit still gets the status.
  siginfo_t info;
  memset(&info, 0, sizeof info);
  // WNOWAIT leaves an exited child to be reaped later; an error, such as a child already reaped,
  // counts as not running.
  if (waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  // si_pid stays 0, as info was zeroed, when the child has not changed state.
  return info.si_pid == 0;
}

bool SpheresProgram::waitForExit(double seconds, int *status) {
  if (child <= 0) return false;
  const auto deadline = deadlineAfter(seconds);
  for (;;) {
    const pid_t done = waitpid(child, status, WNOHANG);
    if (done == child) {
      child = -1;
      return true;
    }
    // A negative result means there is no such child left to wait for.
    if (done < 0 || Clock::now() > deadline) return false;
    shortWait();
  }
}

void SpheresProgram::kill() {
  if (child <= 0) return;
  ::kill(child, SIGKILL);
  int status = 0;
  // Blocks until the killed child is reaped, so that no zombie is left.
  waitpid(child, &status, 0);
  child = -1;
}

void SpheresProgram::pointerPosition(int *x, int *y) {
  Display *display = asDisplay(connection);
  Window root = 0, under = 0;
  int rootX = 0, rootY = 0;
  unsigned buttons = 0;
  // The coordinates relative to the root window, which are screen coordinates, go straight into *x
  // and *y; the window's origin is subtracted next.
  XQueryPointer(display, DefaultRootWindow(display), &root, &under, &rootX, &rootY, x, y, &buttons);
  const ProgramWindowGeometry origin = geometry(window());
  *x -= origin.x;
  *y -= origin.y;
}

XInput &SpheresProgram::input() {
  // The origin is read again on every call, so a window that has moved still gets input at the
  // right pixels.
  const ProgramWindowGeometry origin = geometry(window());
  sender->setOrigin(origin.x, origin.y);
  return *sender;
}

void SpheresProgram::movePointer(int x, int y) {
  if (!connection) return;
  XInput &sender = input();
  sender.motion(x, y);
  sender.settle();
}

void SpheresProgram::glidePointer(int x, int y, int step) {
  if (!connection) return;
  int atX = 0, atY = 0;
  pointerPosition(&atX, &atY);
  while (atX != x || atY != y) {
    // Each axis moves at most step pixels toward its target and stops there: with step 4, from
    // (0,0) to (10,3), the pointer visits (4,3), (8,3) and (10,3).
    atX += std::max(-step, std::min(step, x - atX));
    atY += std::max(-step, std::min(step, y - atY));
    movePointer(atX, atY);
    shortWait();
  }
}

void SpheresProgram::pressButton(int button) {
  if (!connection) return;
  XInput &sender = input();
  sender.button(button, true);
  sender.settle();
}

void SpheresProgram::releaseButton(int button) {
  if (!connection) return;
  XInput &sender = input();
  sender.button(button, false);
  sender.settle();
}

void SpheresProgram::typeKey(unsigned long keysym) {
  if (!connection) return;
  // stroke settles by itself, so no separate settle follows.
  input().stroke(keysym);
}
