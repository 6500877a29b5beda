// The real program's command line: --help and --version answer on standard
// output with status 0, with or without an X display, before any GLUT or GL
// call; every other argument still goes to GLUT; without a display the
// program fails as freeglut makes it fail.
//
// The program runs with the GLUT call logger preloaded
// (tests/preload/glut_call_log.cpp): an empty log means it made no GLUT call
// and no GL call of its start-up, and so opened no window.  The logger also
// ends the program with status 0 when it reaches glutMainLoop.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

extern char **environ;

namespace {

struct Outcome {
  int status = -1;  // waitpid status
  std::string out, err, glutCalls;
};

std::string fileText(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the program to its end with these arguments, on the test's display or
// with DISPLAY unset, its standard output going to `stdoutPath` (a scratch
// file when empty).  The program ends at once in every case here: there is
// no window to find or drive, only its outputs and status to read, which is
// why this does not go through SpheresProgram.
Outcome runSpheres(const std::vector<std::string> &args, bool withDisplay,
                   const std::string &stdoutPath = "") {
  char dir[] = "/tmp/spheres-command-line-XXXXXX";
  Outcome outcome;
  if (!mkdtemp(dir)) return outcome;
  const std::string out = stdoutPath.empty() ? std::string(dir) + "/out" : stdoutPath;
  const std::string err = std::string(dir) + "/err", log = std::string(dir) + "/glut-calls";

  std::vector<std::string> env = {std::string("LD_PRELOAD=") + GLUT_CALL_LOG_LIBRARY,
                                  "GLUT_CALL_LOG=" + log};
  for (char **entry = environ; *entry; entry++) {
    const std::string e = *entry;
    if (e.rfind("LD_PRELOAD=", 0) == 0 || e.rfind("GLUT_CALL_LOG=", 0) == 0) continue;
    if (!withDisplay && e.rfind("DISPLAY=", 0) == 0) continue;
    // A sanitizer build must not object to the preloaded library coming first.
    if (e.rfind("ASAN_OPTIONS=", 0) == 0) continue;
    env.push_back(e);
  }
  env.push_back(asanOptionsForPreload());
  std::vector<char *> envp, argv = {const_cast<char *>(SPHERES_EXECUTABLE)};
  for (std::string &e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, SPHERES_EXECUTABLE, &files, nullptr, argv.data(), envp.data()) == 0)
    waitpid(pid, &outcome.status, 0);
  posix_spawn_file_actions_destroy(&files);

  if (stdoutPath.empty()) outcome.out = fileText(out);
  outcome.err = fileText(err);
  outcome.glutCalls = fileText(log);
  for (const std::string &path : {out, err, log})
    if (path != stdoutPath) unlink(path.c_str());
  rmdir(dir);
  return outcome;
}

bool exitedWith(const Outcome &outcome, int code) {
  return WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == code;
}

std::string described(const std::vector<std::string> &args, bool withDisplay) {
  std::string text = withDisplay ? "with a display:" : "without a display:";
  for (const std::string &a : args) text += " " + a;
  return text;
}

// Pieces of the help as a reader should find them, written out by hand.
static const char *const helpPieces[] = {
    "  --help\n      print this help and exit\n",
    "  --version\n      print the version and exit\n",
    "GLUT options, read by freeglut:\n",
    "  -display DISPLAY\n      the X display to open, in place of the one DISPLAY names\n",
    "  -geometry WxH+X+Y\n",
    "  -iconic\n",
    "  -direct\n",
    "  -indirect\n",
    "  -gldebug\n      after each frame, print any OpenGL error that glGetError reports\n",
    "  -sync\n",
    "  left drag               SHIFT + CTRL\n"
    "      rotate the camera: right/left about Z, down/up about X\n",
    "  right click\n      pop-up menu; click its entry \"Quitter\" to end the program\n",
    "  X / Y / Z               SHIFT (+ ALT)\n      turn the scene -2\n",
    "  Right / Down / Page Up  CTRL\n"
    "      preset view from behind (180 about Y) / from below (180 about X) /\n"
    "      upside down (180 about Z)\n",
    "  + / - (keypad too)\n",
    "  Escape                  any\n      quit\n",
    "Exit status: 0 when",
};

enum Answer { HELP, VERSION };
struct AnswerCase {
  std::vector<std::string> args;
  bool withDisplay;
  Answer answer;
};
static const AnswerCase answerCases[] = {
    {{"--help"}, false, HELP},
    {{"--help"}, true, HELP},
    {{"--version"}, false, VERSION},
    {{"--version"}, true, VERSION},
    // Among GLUT's options, and whatever their place.
    {{"-display", ":0", "--help"}, false, HELP},
    {{"-iconic", "--version", "an-argument"}, true, VERSION},
    // Both: the first one given is answered.
    {{"--version", "--help"}, true, VERSION},
    {{"--help", "--version"}, false, HELP},
};

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithStatusZeroAndNoGlutCall) {
  for (const AnswerCase &c : answerCases) {
    SCOPED_TRACE(described(c.args, c.withDisplay));
    const Outcome outcome = runSpheres(c.args, c.withDisplay);
    EXPECT_TRUE(exitedWith(outcome, 0)) << "status " << outcome.status;
    EXPECT_EQ(outcome.glutCalls, "") << "GLUT or GL was called";
    EXPECT_EQ(outcome.err, "");
    if (c.answer == VERSION) {
      EXPECT_EQ(outcome.out, std::string("spheres ") + SPHERES_VERSION + "\n");
      continue;
    }
    EXPECT_EQ(outcome.out.rfind("Usage: spheres [GLUT option]...\n", 0), 0u) << outcome.out;
    for (const char *piece : helpPieces)
      EXPECT_NE(outcome.out.find(piece), std::string::npos) << "no\n"
                                                            << piece << "\nin\n"
                                                            << outcome.out;
    // Plain ASCII in lines a terminal of 80 columns shows whole.
    std::istringstream lines(outcome.out);
    std::string line;
    while (std::getline(lines, line)) {
      EXPECT_LE(line.size(), 79u) << line;
      for (unsigned char byte : line) EXPECT_LT(byte, 128) << line;
    }
  }
}

TEST(CommandLine, ArgumentsThatAreNotExactlyHelpOrVersionGoToGlutUnchanged) {
  const std::vector<std::vector<std::string>> argumentLists = {
      {"--helpx"}, {"-help"}, {"--Version"}, {"-version", "--help=1"}};
  for (const std::vector<std::string> &args : argumentLists) {
    SCOPED_TRACE(described(args, true));
    const Outcome outcome = runSpheres(args, true);
    EXPECT_TRUE(exitedWith(outcome, 0)) << "status " << outcome.status << ": " << outcome.err;
    std::string start = "glutInit " + std::to_string(args.size() + 1) + "\n";
    for (const std::string &a : args) start += "  argument " + a + "\n";
    start += "glutInitDisplayMode 18\n";
    EXPECT_EQ(outcome.glutCalls.rfind(start, 0), 0u) << outcome.glutCalls;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(CommandLine, WithoutADisplayTheProgramFailsNamingTheDisplay) {
  struct Case {
    std::vector<std::string> args;
    const char *message;
  };
  const Case cases[] = {
      {{}, "failed to open display ''"},
      {{"-display", ":9999"}, "failed to open display ':9999'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(described(c.args, false));
    const Outcome outcome = runSpheres(c.args, false);
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) != 0)
        << "status " << outcome.status;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const std::string start = "glutInit " + std::to_string(c.args.size() + 1) + "\n";
    EXPECT_EQ(outcome.glutCalls.rfind(start, 0), 0u) << outcome.glutCalls;
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
  for (const char *option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const Outcome outcome = runSpheres({option}, false, "/dev/full");
    EXPECT_TRUE(exitedWith(outcome, 1)) << "status " << outcome.status;
    EXPECT_NE(outcome.err.find("standard output"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.glutCalls, "");
  }
}

}  // namespace
