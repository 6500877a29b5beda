#include "call_recording.h"
#include "x_windows.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using Clock = std::chrono::steady_clock;

static Clock::time_point deadlineAfter(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

static void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// ---------------------------------------------------------------- the dump

double GlCall::number(size_t i) const {
  if (i >= args.size()) return NAN;
  const char *begin = args[i].c_str();
  char *end = nullptr;
  const double value = strtod(begin, &end);
  return end != begin && *end == '\0' ? value : NAN;
}

std::vector<double> GlCall::numbers(size_t i) const {
  std::vector<double> values;
  if (i >= args.size() || args[i].empty() || args[i].front() != '{') return values;
  std::istringstream list(args[i].substr(1));
  std::string item;
  while (std::getline(list, item, ',')) values.push_back(strtod(item.c_str(), nullptr));
  return values;
}

std::string GlCall::argText() const {
  std::string joined;
  for (const std::string &arg : args) joined += (joined.empty() ? "" : ", ") + arg;
  return joined;
}

// Splits "a = 1, v = {1, 2}, s = \"x, y\"" at the commas that are not inside
// braces, brackets, parentheses or a string, and keeps each value.
static std::vector<std::string> splitArguments(const std::string &list) {
  std::vector<std::string> values;
  int depth = 0;
  bool quoted = false;
  std::string current;
  auto finish = [&] {
    const size_t equals = current.find(" = ");
    std::string value = equals == std::string::npos ? current : current.substr(equals + 3);
    const size_t first = value.find_first_not_of(' ');
    values.push_back(first == std::string::npos ? "" : value.substr(first));
    current.clear();
  };
  for (size_t i = 0; i < list.size(); i++) {
    const char c = list[i];
    if (quoted) {
      if (c == '\\' && i + 1 < list.size())
        current += list[i++];
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '{' || c == '(' || c == '[') {
      depth++;
    } else if (c == '}' || c == ')' || c == ']') {
      depth--;
    } else if (c == ',' && depth == 0) {
      finish();
      if (i + 1 < list.size() && list[i + 1] == ' ') i++;
      continue;
    }
    current += c;
  }
  if (!current.empty() || !values.empty()) finish();
  return values;
}

std::vector<GlCall> parseApitraceDump(const std::string &text) {
  std::vector<GlCall> calls;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t open = line.find('(');
    if (open == std::string::npos || open == 0) continue;
    const std::string name = line.substr(0, open);
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
        std::string::npos)
      continue;
    // The closing parenthesis that matches the opening one.
    size_t close = std::string::npos;
    int depth = 0;
    bool quoted = false;
    for (size_t i = open; i < line.size() && close == std::string::npos; i++) {
      const char c = line[i];
      if (quoted) {
        if (c == '\\')
          i++;
        else if (c == '"')
          quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (c == '(') {
        depth++;
      } else if (c == ')' && --depth == 0) {
        close = i;
      }
    }
    if (close == std::string::npos) continue;
    GlCall call;
    call.name = name;
    call.args = splitArguments(line.substr(open + 1, close - open - 1));
    call.text = line;
    call.fake = line.compare(line.size() - std::min<size_t>(line.size(), 7), 7, "// fake") == 0;
    calls.push_back(std::move(call));
  }
  return calls;
}

// ---------------------------------------------------------------- recording

static std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

static std::string runForOutput(const std::string &command) {
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[1 << 16];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

ProgramRecording recordProgram(const std::vector<std::string> &command,
                               const std::function<void()> &drive, double seconds) {
  ProgramRecording recording;
  char directory[] = "/tmp/spheres-trace-XXXXXX";
  if (!mkdtemp(directory)) {
    recording.failure = "cannot make a directory for the trace";
    return recording;
  }
  const std::string tracePath = std::string(directory) + "/calls.trace";
  const std::string logPath = std::string(directory) + "/apitrace.log";

  std::vector<std::string> words = {APITRACE_EXECUTABLE, "trace", "-o", tracePath};
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char *> argv;
  for (std::string &word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);

  fflush(stdout);
  fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    // A process group of its own, so that apitrace and the program it starts
    // can be stopped together if they hang.
    setpgid(0, 0);
    FILE *log = freopen(logPath.c_str(), "w", stdout);
    if (log) dup2(fileno(stdout), fileno(stderr));
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) {
    recording.failure = "cannot start apitrace";
    return recording;
  }
  setpgid(pid, pid);

  if (drive) drive();

  int status = 0;
  const auto deadline = deadlineAfter(seconds);
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) pause(10);
  if (done == pid) {
    recording.ended = true;
    recording.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
    recording.failure = "the program was still running after " + std::to_string(seconds) + " s";
  }

  recording.calls = parseApitraceDump(runForOutput(std::string("'") + APITRACE_EXECUTABLE +
                                                   "' dump --call-nos=no --multiline=no "
                                                   "--color=never '" +
                                                   tracePath + "' 2>/dev/null"));
  if (recording.calls.empty() && recording.failure.empty())
    recording.failure = "the trace holds no calls; apitrace said:\n" + readFile(logPath);
  unlink(tracePath.c_str());
  unlink(logPath.c_str());
  rmdir(directory);
  return recording;
}

// ---------------------------------------------------------------- Spheres

// The window may vanish or not be mapped yet while it is being looked at;
// such errors only mean "not yet".
static int ignoreXError(Display *, XErrorEvent *) {
  return 0;
}

// The corner pixel turns light grey (191, 191, 191) once the first frame is
// on screen; before that the window is black.
static bool showsBackground(Display *display, Window window) {
  XImage *image = XGetImage(display, window, 0, 0, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel == 0xbfbfbf;
}

// The window's whole picture, to tell one frame from the next: the spheres
// spin a little with every frame.
static std::string picture(Display *display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return "";
  XImage *image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return "";
  std::string pixels(image->data, (size_t)image->bytes_per_line * image->height);
  XDestroyImage(image);
  return pixels;
}

bool quitSpheresAfterFrames(int frames, std::string *failure, double seconds) {
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    *failure = "cannot open the X display";
    return false;
  }
  XErrorHandler previous = XSetErrorHandler(ignoreXError);
  const auto deadline = deadlineAfter(seconds);
  Window window = 0;
  bool drawn = false;
  while (!drawn && Clock::now() < deadline) {
    if (!window) window = findTopLevelWindow(display, "Spheres", true);
    drawn = window && showsBackground(display, window);
    if (!drawn) pause(10);
  }
  int seen = drawn ? 1 : 0;
  for (std::string last = drawn ? picture(display, window) : "";
       seen < frames && Clock::now() < deadline; pause(5)) {
    const std::string now = picture(display, window);
    if (!now.empty() && now != last) {
      seen++;
      last = now;
    }
  }
  if (seen >= frames) {
    // Keyboard focus follows the pointer on a display without a window manager.
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 125, 125, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XSync(display, False);
  } else if (!window) {
    *failure = "no Spheres window appeared";
  } else {
    *failure = "the Spheres window showed " + std::to_string(seen) + " of " +
               std::to_string(frames) + " frames";
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return seen >= frames;
}

ProgramRecording recordSpheres(int frames) {
  std::string failure;
  ProgramRecording recording = recordProgram(
      {SPHERES_EXECUTABLE}, [&failure, frames] { quitSpheresAfterFrames(frames, &failure); });
  if (!failure.empty())
    recording.failure = failure + (recording.failure.empty() ? "" : "; ") + recording.failure;
  return recording;
}
