// A soak of the real program: a bounded run of thousands of random X input
// events (keys with random modifiers, modified left and middle drags, quit
// menus opened and dismissed, window sizes from 1 x 1 to 2000 x 2000, the
// tessellation walked up to 200 and back), ended with Escape.  Throughout,
// the program must keep redrawing its window; at the end it must exit with
// status 0, and under llvmpipe neither its own resident memory (read once the
// free heap pages are given back) nor its heap in use may have grown after
// the first round warmed it up.
//
// The run lasts about SPHERES_SOAK_SECONDS (default 60) seconds; longer
// soaks run the executable directly, as ctest would stop them:
//   SPHERES_SOAK_SECONDS=1800 build/tests/soak_test
// The input comes from a generator seeded with SPHERES_SOAK_SEED (default
// 1), printed at the start, so that a failing run can be replayed.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "program.h"
#include "test_time.h"
#include "x_input.h"
#include "x_windows.h"

// Under AddressSanitizer (GCC says so with __SANITIZE_ADDRESS__, Clang with
// __has_feature) the memory check gives way to the leak checker.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef SOAK_UNDER_ADDRESS_SANITIZER
#define SOAK_UNDER_ADDRESS_SANITIZER 0
#endif

namespace {

static const bool underAddressSanitizer = SOAK_UNDER_ADDRESS_SANITIZER;

void sleepMs(int ms) {
  pauseMilliseconds(ms);
}

// The OpenGL renderer that programs on this display get, as the program
// started here with the same environment gets it: read from a context of the
// test's own on an unmapped 1 x 1 window.  Empty when there is none.
std::string displayRenderer(Display *display) {
  int attributes[] = {GLX_RGBA, None};
  XVisualInfo *visual = glXChooseVisual(display, DefaultScreen(display), attributes);
  if (!visual) return "";
  const Window root = RootWindow(display, visual->screen);
  XSetWindowAttributes settings = {};
  settings.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput,
                                      visual->visual, CWColormap, &settings);
  const GLXContext context = glXCreateContext(display, visual, nullptr, True);
  std::string renderer;
  if (context && glXMakeCurrent(display, window, context)) {
    if (const GLubyte *name = glGetString(GL_RENDERER)) renderer = (const char *)name;
    glXMakeCurrent(display, None, nullptr);
  }
  if (context) glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XFreeColormap(display, settings.colormap);
  XFree(visual);
  return renderer;
}

// What every wait leaves of the test's time limit: enough to type Escape,
// see the program end (the sanitizers' leak check runs then) and report.
static const double reportMargin = 30.0;

// The longest a wait may last: as asked, but never into that margin.
double budgeted(double seconds) {
  return waitWithinBudget(seconds, reportMargin);
}

// Resident memory of a process, KiB, from /proc/PID/status, in its three
// parts.  Only the anonymous part (RssAnon: heap, stacks, the driver's
// buffers) is the program's own memory, and only it is checked for growth.
// File-backed pages (RssFile) are the code and data of the program and its
// libraries, read in as code paths are first taken and dropped when the
// system needs the room.  Shared memory (RssShmem) is the image through which
// the OpenGL driver hands each frame to the X server (MIT-SHM): it is sized
// by the window, and the driver keeps or replaces it as the size changes.
struct Resident {
  long anonymous = 0, file = 0, shared = 0;
  long own() const { return anonymous; }
};
Resident residentMemory(pid_t pid) {
  Resident memory;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 8, "RssAnon:") == 0) memory.anonymous = atol(line.c_str() + 8);
    if (line.compare(0, 8, "RssFile:") == 0) memory.file = atol(line.c_str() + 8);
    if (line.compare(0, 9, "RssShmem:") == 0) memory.shared = atol(line.c_str() + 9);
  }
  return memory;
}

// The heap probe preloaded into the program: asks it for a reading (SIGUSR1)
// and waits for the line with that reading's number.  The probe first gives
// the heap's free pages back to the system, so the resident memory read
// after it is what the program holds, not the most it ever held.
struct HeapReading {
  long number = 0;
  unsigned long inUse = 0, freeInHeap = 0, mapped = 0;
};
bool readHeap(pid_t pid, const std::string &path, long number, HeapReading *reading) {
  if (kill(pid, SIGUSR1) != 0) return false;
  const Clock::time_point deadline = deadlineAfter(budgeted(30.0));
  while (Clock::now() < deadline) {
    std::ifstream file(path);
    HeapReading read;
    if (file >> read.number >> read.inUse >> read.freeInHeap >> read.mapped &&
        read.number == number) {
      *reading = read;
      return true;
    }
    sleepMs(20);
  }
  return false;
}

// The largest and smallest window the soak asks for.
static const int largestSide = 2000;
static const int smallestSide = 1;
// The quit menu opens with its top-left corner at the pointer, 65 x 29
// pixels here: a press is made only where the whole menu fits on the screen,
// and the pointer leaves it menuLeave pixels up and to the left.
static const int menuRoom = 80;
static const int menuLeave = 8;

// XTest events a second, on average.
static const double eventRate = 300.0;

static const int highestSubdivisions = 200;
static const int fewestSubdivisions = 3;
static const int startSubdivisions = 10;

// Ordinary keys, typed at their unshifted level with random modifiers.  Left
// out: Escape, which ends the program; '3' and '[', which CTRL turns into
// the Escape code (27); '=' and '-', whose keys make '+' and '-', walked on
// their own so that the tessellation stays known.
static const unsigned long ordinaryKeySymbols[] = {
    XK_a,         XK_b,          XK_c,     XK_d,         XK_e,
    XK_f,         XK_g,          XK_h,     XK_i,         XK_j,
    XK_k,         XK_l,          XK_m,     XK_n,         XK_o,
    XK_p,         XK_q,          XK_r,     XK_s,         XK_t,
    XK_u,         XK_v,          XK_w,     XK_x,         XK_y,
    XK_z,         XK_x,          XK_y,     XK_z,         XK_0,
    XK_1,         XK_2,          XK_4,     XK_5,         XK_6,
    XK_7,         XK_8,          XK_9,     XK_space,     XK_Return,
    XK_Return,    XK_Tab,        XK_comma, XK_period,    XK_slash,
    XK_semicolon, XK_apostrophe, XK_grave, XK_backslash, XK_bracketright,
    XK_BackSpace, XK_Delete,
};
// Special keys: the six that turn the scene, and some that nothing takes.
static const unsigned long specialKeySymbols[] = {
    XK_Left, XK_Right, XK_Up,   XK_Down, XK_Prior, XK_Next,   XK_Left, XK_Right, XK_Up,
    XK_Down, XK_Prior, XK_Next, XK_Home, XK_End,   XK_Insert, XK_F1,   XK_F5,    XK_F12,
};
static const Modifier soakModifiers[] = {SHIFT, CTRL, ALT};

struct Counts {
  long resizes = 0;
  long keys = 0, specialKeys = 0, leftDrags = 0, middleDrags = 0, clicks = 0, menus = 0;
  long modifierTaps = 0, tessellationKeys = 0, probes = 0;
};

// The random input, and what it knows of the window it is sent to.
class SoakInput {
 public:
  SoakInput(SpheresProgram &program, unsigned seed)
      : program(program), display(static_cast<Display *>(program.display())), random(seed) {}

  // The XTest events themselves, sent through the program's input, its
  // origin at the window's corner, which resizing leaves where it is.
  XInput &input() { return *sender; }
  void key(unsigned long keysym, bool down) { input().key(keysym, down); }
  void motion(int x, int y) {
    // Window pixels, kept on the screen as the server would keep them.
    input().motion(clampX(windowX + x) - windowX, clampY(windowY + y) - windowY);
  }
  void button(int number, bool down) { input().button(number, down); }
  void sync() { input().settle(); }
  long events() { return input().eventsSent(); }

  // The last actions, printed when the soak fails.
  void note(const std::string &action) {
    std::ostringstream line;
    line.precision(1);
    line << std::fixed << secondsSince(begin) << " s: " << action << " (window " << width << "x"
         << height << ", n " << subdivisions << ")";
    recent.push_back(line.str());
    if (recent.size() > 12) recent.pop_front();
  }
  std::string lastActions() const {
    std::string text = "\nlast actions:";
    for (const std::string &line : recent) text += "\n  " + line;
    return text;
  }

  int clampX(int x) const { return std::max(0, std::min(screenWidth - 1, x)); }
  int clampY(int y) const { return std::max(0, std::min(screenHeight - 1, y)); }

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random); }

  // A random subset of SHIFT, CTRL and ALT; none a quarter of the time.
  Modifiers randomModifiers() {
    Modifiers held;
    if (chance(0.25)) return held;
    for (Modifier m : soakModifiers)
      if (chance(0.45)) held.push_back(m);
    return held;
  }
  void press(const Modifiers &modifiers) { input().modifiers(modifiers, true); }
  void release(const Modifiers &modifiers) { input().modifiers(modifiers, false); }
  static bool holds(const Modifiers &modifiers, Modifier m) {
    return std::find(modifiers.begin(), modifiers.end(), m) != modifiers.end();
  }

  // A point of the window that is on the screen.
  void pointInWindow(int *x, int *y) {
    *x = uniform(0, std::min(width, screenWidth - windowX) - 1);
    *y = uniform(0, std::min(height, screenHeight - windowY) - 1);
  }
  // Keyboard focus follows the pointer: it has to be over the window.
  void pointerIntoWindow() {
    int x, y;
    pointInWindow(&x, &y);
    motion(x, y);
  }

  // One whole stroke, the modifiers released in reverse order; sent in one
  // go so that the server never has the time to repeat the key.
  void stroke(unsigned long keysym, const Modifiers &modifiers) {
    input().stroke(keysym, modifiers);
  }

  // CTRL+ALT with BackSpace or a function key may be bound by the X server
  // itself (ending it, switching terminals): ALT is left out there.
  void typeKey(unsigned long keysym) {
    Modifiers modifiers = randomModifiers();
    note(std::string("key ") + XKeysymToString(keysym) + describeModifiers(modifiers));
    const bool serverKey =
        keysym == XK_BackSpace || keysym == XK_Delete || (keysym >= XK_F1 && keysym <= XK_F35);
    if (serverKey && holds(modifiers, CTRL) && holds(modifiers, ALT))
      modifiers.erase(std::find(modifiers.begin(), modifiers.end(), ALT));
    pointerIntoWindow();
    stroke(keysym, modifiers);
  }
  void typeOrdinaryKey() {
    typeKey(ordinaryKeySymbols[uniform(0, std::size(ordinaryKeySymbols) - 1)]);
    counts.keys++;
  }
  void typeSpecialKey() {
    typeKey(specialKeySymbols[uniform(0, std::size(specialKeySymbols) - 1)]);
    counts.specialKeys++;
  }

  // A modifier pressed and released alone reaches the special callback.
  void tapModifier() {
    pointerIntoWindow();
    const unsigned long m = modifierKeysym(soakModifiers[uniform(0, 2)]);
    note(std::string("modifier ") + XKeysymToString(m));
    key(m, true);
    key(m, false);
    sync();
    counts.modifierTaps++;
  }

  // A drag with button 1 or 2 from a point of the window, with random
  // modifiers (sometimes released before the button), in random steps that
  // may leave the window, sometimes with a key typed on the way (which sets
  // the mode the drag goes on with).  The pointer comes back along the same
  // points: a random walk of thousands of drags would pan the scene out of
  // the window or zoom it out of sight, and a window that shows only its
  // background cannot show that it is still being redrawn.
  void drag(int number) {
    int x, y;
    pointInWindow(&x, &y);
    motion(x, y);
    Modifiers modifiers = randomModifiers();
    note("drag with button " + std::to_string(number) + describeModifiers(modifiers));
    press(modifiers);
    button(number, true);
    std::vector<std::pair<int, int>> path = {{x, y}};
    const int steps = uniform(1, 40);
    for (int step = 0; step < steps; step++)
      path.emplace_back(path.back().first + uniform(-25, 25),
                        path.back().second + uniform(-25, 25));
    for (int step = steps - 1; step >= 0; step--) path.push_back(path[step]);
    const size_t keyAt = chance(0.2) ? uniform(1, (int)path.size() - 1) : 0;
    for (size_t i = 1; i < path.size(); i++) {
      motion(path[i].first, path[i].second);
      if (i == keyAt) {
        key(XK_y, true);
        key(XK_y, false);
      }
      if (i % 8 == 0) {
        sync();
        sleepMs(1);
      }
    }
    const bool modifiersFirst = chance(0.3);
    if (modifiersFirst) release(modifiers);
    button(number, false);
    if (!modifiersFirst) release(modifiers);
    sync();
    (number == 1 ? counts.leftDrags : counts.middleDrags)++;
  }

  // Keeps the input at about eventRate events a second on average: faster
  // than a person, slow enough for the program to keep up with, so that its
  // window can show it answering.
  void pace() {
    const double ahead = events() / eventRate - secondsSince(begin);
    if (ahead > 0) sleepMs((int)(ahead * 1000));
  }

  void click() {
    pointerIntoWindow();
    const int number = uniform(1, 2);
    Modifiers modifiers = randomModifiers();
    note("click of button " + std::to_string(number) + describeModifiers(modifiers));
    press(modifiers);
    button(number, true);
    button(number, false);
    release(modifiers);
    sync();
    counts.clicks++;
  }

  // The right button opens the menu at the pointer, the menu reaching right
  // and down from there.  The pointer then jumps up and to the left of it,
  // so that no entry is ever highlighted; the release there chooses nothing,
  // and a left click there closes the menu.  That click has to land on the
  // program's window (one elsewhere leaves the menu open, and a later press
  // on it could choose "Quitter"), so a window too small for both is first
  // made larger.
  ::testing::AssertionResult openAndDismissMenu() {
    if (width < 2 * menuLeave || height < 2 * menuLeave)
      resize(uniform(2 * menuLeave, 600), uniform(2 * menuLeave, 600));
    const int right = std::min(width, screenWidth - windowX - menuRoom);
    const int bottom = std::min(height, screenHeight - windowY - menuRoom);
    const int x = uniform(menuLeave, right - 1), y = uniform(menuLeave, bottom - 1);
    note("menu at " + std::to_string(x) + "," + std::to_string(y));
    motion(x, y);
    button(3, true);
    sync();
    const bool shown = program.waitForMenu(true, budgeted(30.0));
    motion(x - menuLeave, y - menuLeave);
    button(3, false);
    sync();
    sleepMs(uniform(0, 20));
    button(1, true);
    button(1, false);
    sync();
    counts.menus++;
    if (!shown) return ::testing::AssertionFailure() << "the quit menu did not open";
    if (program.waitForMenu(false, budgeted(30.0)))
      return ::testing::AssertionFailure() << "the quit menu did not close";
    return ::testing::AssertionSuccess();
  }

  void resize(int w, int h) {
    note("resize to " + std::to_string(w) + "x" + std::to_string(h));
    XResizeWindow(display, window, w, h);
    sync();
    width = w;
    height = h;
    counts.resizes++;
  }
  // Mostly the extremes and sizes spread evenly on a log scale in between.
  int randomSide() {
    if (chance(0.15)) return smallestSide;
    if (chance(0.15)) return largestSide;
    return (int)std::exp(
        std::uniform_real_distribution<double>(0.0, std::log(largestSide))(random));
  }
  void randomResize() { resize(randomSide(), randomSide()); }

  // '+' and '-' as typed: '+' needs SHIFT on the '=' key here.
  void typeCharacter(unsigned long keysym) {
    pointerIntoWindow();
    input().character(keysym);
    counts.tessellationKeys++;
  }
  // A burst of the tessellation walk: up to 200, down to 3 and a few presses
  // more there, then back up to the start.  Returns true when the walk is done.
  bool walkTessellation() {
    const int burst = uniform(1, 15);
    note("tessellation walk, " + std::to_string(burst) + " keys");
    for (int i = 0; i < burst; i++) {
      switch (walkPhase) {
        case 0:
          typeCharacter(XK_plus);
          if (++subdivisions == highestSubdivisions) walkPhase = 1;
          break;
        case 1:
          typeCharacter(XK_minus);
          if (subdivisions > fewestSubdivisions) {
            subdivisions--;
          } else if (++pressesAtFewest == 3) {
            walkPhase = 2;  // '-' at 3 leaves it at 3
          }
          break;
        case 2:
          typeCharacter(XK_plus);
          if (++subdivisions == startSubdivisions) {
            walkPhase = 0;
            pressesAtFewest = 0;
            return true;
          }
          break;
      }
    }
    return false;
  }

  // The window must still be redrawing: at a size that fits the screen, its
  // pixels must change (the spheres spin) while no input is sent.  The wait
  // lasts `seconds` at most, and less when the test's time runs short.
  ::testing::AssertionResult answers(int w, int h, double longest) {
    resize(w, h);
    counts.probes++;
    const double seconds = budgeted(longest);
    const Clock::time_point deadline = deadlineAfter(seconds);
    unsigned long long first = 0;
    bool haveFirst = false;
    while (Clock::now() < deadline) {
      if (!program.running()) return ::testing::AssertionFailure() << "the program has ended";
      unsigned long long sum = 0;
      if (checksum(&sum)) {
        if (!haveFirst) {
          first = sum;
          haveFirst = true;
        } else if (sum != first) {
          return ::testing::AssertionSuccess();
        }
      }
      sleepMs(50);
    }
    return ::testing::AssertionFailure()
           << "the window did not change for " << seconds << " s at " << w << " x " << h
           << (program.menuWindow() ? ", with the quit menu open" : "");
  }

  // FNV-1a over the window's pixels as the server shows them.
  bool checksum(unsigned long long *sum) {
    // Only the part on the screen can be read back.
    const int w = std::min(width, screenWidth - windowX);
    const int h = std::min(height, screenHeight - windowY);
    // X errors (a window that went away, a bad size) are recorded by the
    // program's error trap rather than ending the test process.
    const int errorsBefore = program.xErrors().errors();
    XImage *image = XGetImage(display, window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!image || program.xErrors().errors() != errorsBefore) {
      if (image) XDestroyImage(image);
      return false;
    }
    unsigned long long hash = 1469598103934665603ull;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) hash = (hash ^ XGetPixel(image, x, y)) * 1099511628211ull;
    XDestroyImage(image);
    *sum = hash;
    return true;
  }

  SpheresProgram &program;
  Display *display;
  XInput *sender = nullptr;
  std::mt19937 random;
  Window window = 0;
  int windowX = 0, windowY = 0, width = 0, height = 0;
  int screenWidth = 0, screenHeight = 0;
  int subdivisions = startSubdivisions;
  int walkPhase = 0, pressesAtFewest = 0;
  Counts counts;
  Clock::time_point begin = Clock::now();
  std::deque<std::string> recent;
};

// The soak in its steps: start, warm-up, rounds each followed by a reading of
// the memory, quit, report.  Each step stops the test at its first failure.
class Soak : public testing::Test {
 protected:
  void SetUp() override {
    seed = (unsigned)environmentNumber("SPHERES_SOAK_SEED", 1);
    budget = (double)environmentNumber("SPHERES_SOAK_SECONDS", 60);
    printf(
        "soak: seed %u (SPHERES_SOAK_SEED), about %.0f s (SPHERES_SOAK_SECONDS), %.0f s left "
        "of the time limit\n",
        seed, budget, secondsLeft(0));
    fflush(stdout);
    heapFile = ::testing::TempDir() + "soak_heap_" + std::to_string(getpid());
  }
  void TearDown() override { remove(heapFile.c_str()); }

  // The program, started for the soak; its window at the start size.
  void start() {
    if (underAddressSanitizer) {
      ASSERT_TRUE(program.start()) << "cannot start " << SPHERES_EXECUTABLE;
    } else {
      // The software rasterizer (llvmpipe) draws on threads of its own, with
      // a pool of frames in flight that grows while those threads fall behind
      // and each frame holding the buffers it draws into: here, on 2 busy
      // cores, the heap in use at the end of a round moved by up to 36 MB from
      // round to round, up and down, with the CPU's load.  No bound on growth
      // can tell that from a leak, so the program rasterizes in its own thread
      // for the soak (the variable does nothing on other drivers), where the
      // same run stays within half a megabyte.
      remove(heapFile.c_str());
      ASSERT_TRUE(program.start({}, {std::string("LD_PRELOAD=") + HEAP_PROBE_LIBRARY,
                                     "HEAP_PROBE_FILE=" + heapFile, "LP_NUM_THREADS=0"}))
          << "cannot start " << SPHERES_EXECUTABLE;
    }
    renderer = displayRenderer(soak.display);
    soak.window = program.window();
    ASSERT_NE(soak.window, 0ul) << "no Spheres window appeared";
    soak.sender = &program.input();
    const ProgramWindowGeometry geometry = program.geometry(soak.window);
    soak.windowX = geometry.x;
    soak.windowY = geometry.y;
    soak.width = geometry.width;
    soak.height = geometry.height;
    soak.screenWidth = DisplayWidth(soak.display, DefaultScreen(soak.display));
    soak.screenHeight = DisplayHeight(soak.display, DefaultScreen(soak.display));
    ASSERT_TRUE(soak.answers(250, 250, 30.0)) << "before any input";

    // Each round sends the same mix in a random order, with the tessellation
    // walked once from 10 to 200, to 3 and back to 10 between the other
    // actions, and ends in the same state, where the memory is read.
    auto add = [this](int times, std::function<void()> action) {
      for (int i = 0; i < times; i++) mix.push_back(action);
    };
    add(60, [this] { soak.typeOrdinaryKey(); });
    add(30, [this] { soak.typeSpecialKey(); });
    add(10, [this] { soak.tapModifier(); });
    add(24, [this] { soak.drag(1); });
    add(8, [this] { soak.drag(2); });
    add(10, [this] { soak.click(); });
    add(5, [this] {
      if (menuResult) menuResult = soak.openAndDismissMenu();
    });
    add(14, [this] { soak.randomResize(); });
    begin = Clock::now();
  }

  // The first round starts with the extremes, and with the heaviest frames
  // the soak asks for: the finest tessellation in the largest window, filled
  // and outlined, with and without the grid.  The memory the driver takes for
  // those stays with the process (the program keeps its heap), so later
  // rounds, which never ask for more, show any growth.
  void warmUp() {
    soak.resize(smallestSide, smallestSide);
    soak.resize(largestSide, smallestSide);
    soak.resize(smallestSide, largestSide);
    while (soak.walkPhase == 0) soak.walkTessellation();
    for (auto [w, h] : {std::pair{largestSide, largestSide},
                        {largestSide, largestSide / 2},
                        {largestSide / 2, largestSide},
                        {largestSide * 3 / 4, largestSide * 3 / 4}}) {
      ASSERT_TRUE(soak.answers(w, h, 120.0)) << "at n = 200" << soak.lastActions();
      for (unsigned long keysym : {XK_Return, XK_space, XK_Return, XK_space}) {
        soak.pointerIntoWindow();
        soak.stroke(keysym, {});
        ASSERT_TRUE(soak.answers(w, h, 120.0))
            << "at n = 200 after " << XKeysymToString(keysym) << soak.lastActions();
      }
    }
  }

  // One round: the mix in a random order, the tessellation walked among it;
  // every few seconds the window must show that it is still drawing.  It
  // ends in the same state every time: the start size, reached from the
  // largest, the start tessellation, and frames being drawn.
  void round() {
    const std::string where =
        "round " + std::to_string(rounds + 1) + " (seed " + std::to_string(seed) + ")";
    std::vector<std::function<void()>> order = mix;
    std::shuffle(order.begin(), order.end(), soak.random);
    bool walked = false;
    double lastProbe = secondsSince(begin);
    for (size_t i = 0; i < order.size() || !walked; i++) {
      if (i < order.size()) order[i]();
      if (!walked && (i >= order.size() || soak.chance(0.5))) walked = soak.walkTessellation();
      soak.pace();
      ASSERT_TRUE(program.running()) << "the program ended in " << where << soak.lastActions();
      ASSERT_TRUE(menuResult) << where << soak.lastActions();
      if (secondsSince(begin) - lastProbe > 5.0) {
        ASSERT_TRUE(soak.answers(soak.uniform(64, 600), soak.uniform(64, 600), 60.0))
            << where << soak.lastActions();
        lastProbe = secondsSince(begin);
      }
    }
    ASSERT_TRUE(soak.answers(largestSide, largestSide, 120.0))
        << "end of " << where << soak.lastActions();
    ASSERT_TRUE(soak.answers(250, 250, 60.0)) << "end of " << where << soak.lastActions();
  }

  // The memory at the end of a round: the resident memory as it is, and
  // after the heap probe gave the free pages back, with the probe's heap
  // figures.  Frames already under way when the size changed may still hold
  // the buffers of a larger window, and the driver lets go of them a few
  // frames later, sooner or later as its threads are scheduled: a few more
  // frames are let through between readings, and the least reading is kept
  // (a leak never shrinks).
  void reading() {
    const std::string where = "end of round " + std::to_string(rounds + 1);
    for (int frame = 0; frame < 3; frame++) ASSERT_TRUE(soak.answers(250, 250, 60.0)) << where;
    Resident least;
    for (int reading = 0; reading < 5; reading++, sleepMs(200)) {
      const Resident now = residentMemory(program.pid());
      if (reading == 0 || now.own() < least.own()) least = now;
    }
    resident.push_back(least);
    if (underAddressSanitizer) return;
    HeapReading leastHeap;
    Resident leastTrimmed;
    for (int reading = 0; reading < 5; reading++) {
      ASSERT_TRUE(soak.answers(250, 250, 60.0)) << where;
      sleepMs(100);
      HeapReading now;
      ASSERT_TRUE(readHeap(program.pid(), heapFile, ++heapReadings, &now))
          << "the heap probe did not answer at the " << where;
      const Resident nowResident = residentMemory(program.pid());
      if (reading == 0 || now.inUse < leastHeap.inUse) leastHeap = now;
      if (reading == 0 || nowResident.own() < leastTrimmed.own()) leastTrimmed = nowResident;
    }
    heap.push_back(leastHeap);
    trimmed.push_back(leastTrimmed);
  }

  // Rounds go on for about the soak's length, at least two (the first is
  // the warm-up), and only while another one still fits in both the soak's
  // length and the test's time limit.
  bool anotherRound() const {
    if (rounds < 2) return true;
    const double elapsed = secondsSince(begin);
    return elapsed + longestRound < budget && longestRound < secondsLeft(reportMargin);
  }

  // Escape ends the program, with status 0, its X connection without errors.
  void quit() {
    soak.pointerIntoWindow();
    soak.stroke(XK_Escape, {});
    int status = -1;
    ASSERT_TRUE(program.waitForExit(waitWithinBudget(60.0, 5.0), &status))
        << "Escape did not end the program";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the program ended with status " << status;
    EXPECT_EQ(program.xErrors().errors(), 0)
        << "X errors while the program ran, the last: " << program.xErrors().lastError();
  }

  static std::string list(const std::vector<Resident> &readings) {
    std::ostringstream text;
    for (const Resident &r : readings)
      text << " " << r.anonymous << " (" << r.file << ", " << r.shared << ")";
    return text.str();
  }

  // What the soak sent and read; without the sanitizer, the memory must not
  // have grown after the first round.
  void report() {
    const Counts &c = soak.counts;
    printf(
        "soak: %d rounds in %.1f s; %ld XTest events (%ld keys, %ld special keys, %ld modifier "
        "taps, %ld + and -, %ld left drags, %ld middle drags, %ld clicks, %ld menus), %ld "
        "resizes, %ld redraw probes answered\n"
        "soak: resident KiB after each round, anonymous (file-backed, shared):%s\n",
        rounds, secondsSince(begin), soak.events(), c.keys, c.specialKeys, c.modifierTaps,
        c.tessellationKeys, c.leftDrags, c.middleDrags, c.clicks, c.menus, c.resizes, c.probes,
        list(resident).c_str());
    if (underAddressSanitizer) {
      // Under AddressSanitizer the resident memory is the sanitizer's (freed
      // blocks wait in its quarantine, every block has red zones around it),
      // not the program's; its leak checker, which runs as the program exits
      // and fails the exit status checked in quit(), stands in for this check.
      printf("soak: memory growth not checked under AddressSanitizer\n");
      return;
    }
    std::ostringstream inUse;
    for (const HeapReading &h : heap)
      inUse << " " << h.inUse / 1024 << " (" << h.freeInHeap / 1024 << " free, " << h.mapped / 1024
            << " mapped)";
    const std::string afterTrim = list(trimmed);
    printf(
        "soak: the same after the free heap pages were given back:%s\n"
        "soak: heap KiB in use after each round:%s\n",
        afterTrim.c_str(), inUse.str().c_str());
    ASSERT_GE(trimmed.size(), 2u);
    const long growth = trimmed.back().own() - trimmed.front().own();
    const long heapGrowth = ((long)heap.back().inUse - (long)heap.front().inUse) / 1024;
    printf(
        "soak: after the first round, resident memory grew by %ld KiB, the heap in use by %ld "
        "KiB\n",
        growth, heapGrowth);
    // The figures hold the driver's memory beside the program's, and OpenGL
    // promises nothing about what a driver keeps: they stand for the
    // program's own memory only under a driver whose memory has been seen to
    // settle after the warm-up.  llvmpipe does, drawing in the program's
    // thread (above).  Under softpipe the heap in use was seen to move by
    // 6 MB between two rounds, within a heap of the same size, once in ten
    // runs; under a GPU's driver it has not been measured.  Elsewhere the
    // growth is reported, not checked.
    if (renderer.rfind("llvmpipe", 0) != 0) {
      printf("soak: memory growth reported, not checked, under the renderer \"%s\"\n",
             renderer.c_str());
      return;
    }
    EXPECT_LT(growth, 2048) << "resident KiB after each round with the free heap pages given "
                               "back, anonymous (file-backed, shared):"
                            << afterTrim;
    EXPECT_LT(heapGrowth, 2048) << "heap KiB in use after each round:" << inUse.str();
  }

  unsigned seed = 1;
  double budget = 60;  // seconds of rounds
  std::string heapFile;
  std::string renderer;  // GL_RENDERER on the soak's display
  SpheresProgram program;
  SoakInput soak{program, 1};
  std::vector<std::function<void()>> mix;
  ::testing::AssertionResult menuResult = ::testing::AssertionSuccess();
  Clock::time_point begin = Clock::now();
  int rounds = 0;
  double longestRound = 0;
  long heapReadings = 0;
  std::vector<Resident> resident, trimmed;
  std::vector<HeapReading> heap;
};

TEST_F(Soak, ProgramAnswersRandomInputForAMinuteAndEndsCleanlyWithSteadyMemory) {
  soak.random.seed(seed);
  ASSERT_NO_FATAL_FAILURE(start());
  while (anotherRound()) {
    const Clock::time_point roundStart = Clock::now();
    if (rounds == 0) {
      ASSERT_NO_FATAL_FAILURE(warmUp());
    }
    ASSERT_NO_FATAL_FAILURE(round());
    ASSERT_NO_FATAL_FAILURE(reading());
    rounds++;
    longestRound = std::max(longestRound, secondsSince(roundStart));
  }
  ASSERT_NO_FATAL_FAILURE(quit());
  report();
}

}  // namespace
