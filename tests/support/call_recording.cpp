#include "call_recording.h"
#include "frame_features.h"
#include "test_time.h"
#include "x_input.h"
#include "x_windows.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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

// The recording and, in *dump, the text of `apitrace dump` it was read from.
static ProgramRecording recordWithDump(const std::vector<std::string> &command,
                                       const std::function<void()> &drive, double seconds,
                                       std::string *dump) {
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
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    pauseMilliseconds(10);
  if (done == pid) {
    recording.ended = true;
    recording.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
    recording.failure = "the program was still running after " + std::to_string(seconds) + " s";
  }

  *dump = runForOutput(std::string("'") + APITRACE_EXECUTABLE +
                       "' dump --call-nos=no --multiline=no --color=never '" + tracePath +
                       "' 2>/dev/null");
  recording.calls = parseApitraceDump(*dump);
  if (recording.calls.empty() && recording.failure.empty())
    recording.failure = "the trace holds no calls; apitrace said:\n" + readFile(logPath);
  unlink(tracePath.c_str());
  unlink(logPath.c_str());
  rmdir(directory);
  return recording;
}

ProgramRecording recordProgram(const std::vector<std::string> &command,
                               const std::function<void()> &drive, double seconds) {
  std::string dump;
  return recordWithDump(command, drive, seconds, &dump);
}

std::vector<GlCall> programCalls(const ProgramRecording &recording) {
  std::vector<GlCall> calls;
  std::string programContext, current;
  for (const GlCall &call : recording.calls) {
    if (call.name == "glXMakeCurrent" || call.name == "glXMakeContextCurrent") {
      current = call.args.back();
      if (programContext.empty()) programContext = current;
      continue;
    }
    if (call.fake || current != programContext) continue;
    if (call.name == "glXSwapBuffers" ||
        (call.name.rfind("gl", 0) == 0 && call.name.rfind("glX", 0) != 0))
      calls.push_back(call);
  }
  return calls;
}

// ---------------------------------------------------------------- Spheres

// The window may vanish or not be mapped yet while it is being looked at;
// such errors only mean "not yet".
static int ignoreXError(Display *, XErrorEvent *) {
  return 0;
}

// The corner pixel turns to the light grey background once the first frame
// is on screen; before that the window is black.
static bool showsBackground(Display *display, Window window) {
  XImage *image = XGetImage(display, window, 0, 0, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel == BACKGROUND_PIXEL;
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

unsigned long waitForSpheresFirstFrame(Display *display, double seconds) {
  XErrorHandler previous = XSetErrorHandler(ignoreXError);
  const Clock::time_point deadline = deadlineAfter(seconds);
  Window window = 0;
  bool drawn = false;
  while (!drawn && Clock::now() < deadline) {
    if (!window) window = findTopLevelWindow(display, "Spheres", true);
    drawn = window && showsBackground(display, window);
    if (!drawn) pauseMilliseconds(10);
  }
  XSetErrorHandler(previous);
  return drawn ? window : 0;
}

bool quitSpheresAfterFrames(int frames, std::string *failure, double seconds) {
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    *failure = "cannot open the X display";
    return false;
  }
  const Clock::time_point deadline = deadlineAfter(seconds);
  const Window window = waitForSpheresFirstFrame(display, seconds);
  XErrorHandler previous = XSetErrorHandler(ignoreXError);
  const bool drawn = window != 0;
  int seen = drawn ? 1 : 0;
  for (std::string last = drawn ? picture(display, window) : "";
       seen < frames && Clock::now() < deadline; pauseMilliseconds(5)) {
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
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XInput input(display);
    input.setOrigin(x, y);
    input.motion(125, 125);
    input.settle();
    input.stroke(XK_Escape);
  } else if (!window) {
    *failure = "no Spheres window showed its first frame";
  } else {
    *failure = "the Spheres window showed " + std::to_string(seen) + " of " +
               std::to_string(frames) + " frames";
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return seen >= frames;
}

static ProgramRecording recordSpheresWithDump(int frames, std::string *dump) {
  std::string failure;
  ProgramRecording recording = recordWithDump(
      {SPHERES_EXECUTABLE}, [&failure, frames] { quitSpheresAfterFrames(frames, &failure); }, 30.0,
      dump);
  if (!failure.empty())
    recording.failure = failure + (recording.failure.empty() ? "" : "; ") + recording.failure;
  return recording;
}

ProgramRecording recordSpheres(int frames) {
  std::string dump;
  return recordSpheresWithDump(frames, &dump);
}

// ---------------------------------------------------------------- shared

// The identity of an executable: its size and modification time, which
// change whenever it is linked again.
static std::string executableIdentity(const std::string &path) {
  struct stat about;
  if (stat(path.c_str(), &about) != 0) return "missing";
  return std::to_string((long long)about.st_size) + "-" +
         std::to_string((long long)about.st_mtim.tv_sec) + "." +
         std::to_string((long long)about.st_mtim.tv_nsec);
}

// FNV-1a, to turn a description into a file name.
static std::string hashName(const std::string &text) {
  unsigned long long hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char name[17];
  snprintf(name, sizeof name, "%016llx", hash);
  return name;
}

// A recording kept in the build tree as the dump it was read from, its first
// line the program's exit status.  Only whole recordings (the program ended
// by itself, nothing failed) are kept: a failed one is made again by the next
// case, which then reports its own failure.
static ProgramRecording sharedRecording(
    const std::string &what, const std::function<ProgramRecording(std::string *)> &record) {
  mkdir(SPHERES_RECORDING_DIRECTORY, 0777);
  const std::string base = std::string(SPHERES_RECORDING_DIRECTORY) + "/" + hashName(what);
  const std::string path = base + ".dump", lockPath = base + ".lock";
  // One process records while any other waits for it, then reads its file.
  const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT, 0666);
  if (lock >= 0) flock(lock, LOCK_EX);

  ProgramRecording recording;
  std::ifstream kept(path);
  int status = -1;
  if (kept >> status) {
    std::string line;
    std::getline(kept, line);  // the end of the status line
    std::ostringstream rest;
    rest << kept.rdbuf();
    recording.ended = true;
    recording.exitStatus = status;
    recording.calls = parseApitraceDump(rest.str());
  }
  if (recording.calls.empty()) {
    std::string dump;
    recording = record(&dump);
    if (recording.ended && recording.failure.empty() && !recording.calls.empty()) {
      // Written aside and renamed, so that no reader ever sees half a file.
      const std::string partial = path + ".partial";
      {
        std::ofstream out(partial);
        out << recording.exitStatus << "\n" << dump;
      }
      rename(partial.c_str(), path.c_str());
    }
  }
  if (lock >= 0) close(lock);  // closing lets go of the lock
  return recording;
}

ProgramRecording sharedProgramRecording(const std::vector<std::string> &command) {
  std::string what = "program " + executableIdentity(command.front());
  for (const std::string &word : command) what += " " + word;
  return sharedRecording(
      what, [&command](std::string *dump) { return recordWithDump(command, {}, 30.0, dump); });
}

ProgramRecording sharedSpheresRecording(int frames) {
  const std::string what = "spheres " + executableIdentity(SPHERES_EXECUTABLE) + " " +
                           SPHERES_EXECUTABLE + " frames " + std::to_string(frames);
  return sharedRecording(
      what, [frames](std::string *dump) { return recordSpheresWithDump(frames, dump); });
}
