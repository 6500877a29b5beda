// The start-up of the real program, call by call: its GLUT calls, with their
// arguments and the callbacks they register, logged by a library preloaded
// into it (tests/preload/glut_call_log.cpp), in the order they were made.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

namespace {

// Function names of the program's file by address, from `nm`; C++ names are
// given without their parameter lists.
std::map<unsigned long, std::string> programFunctions() {
  std::map<unsigned long, std::string> names;
  const std::string command = std::string("nm -C --defined-only '") + SPHERES_EXECUTABLE + "'";
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[1024];
  while (fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (!(fields >> address >> type) || (type != "T" && type != "t")) continue;
    std::getline(fields >> std::ws, name);
    name = name.substr(0, name.find('('));
    names[std::stoul(address, nullptr, 16)] = name;
  }
  pclose(pipe);
  return names;
}

// The log with each callback address replaced by the function's name.
std::vector<std::string> readLog(const std::string &path) {
  const std::map<unsigned long, std::string> functions = programFunctions();
  std::vector<std::string> calls;
  std::ifstream log(path);
  std::string line;
  while (std::getline(log, line)) {
    const size_t hex = line.find(" 0x");
    if (hex != std::string::npos) {
      const auto found = functions.find(std::stoul(line.substr(hex + 1), nullptr, 16));
      line = line.substr(0, hex + 1) + (found != functions.end() ? found->second : "(unknown)");
    }
    calls.push_back(line);
  }
  return calls;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) text += "  " + line + "\n";
  return text;
}

TEST(StartUpSequence, IsTheProgramsGlutCallsInTheirOrderWithTheirArguments) {
  char path[] = "/tmp/spheres-glut-calls-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);

  SpheresProgram program;
  ASSERT_TRUE(program.start({"an-argument", "another"},
                            {std::string("LD_PRELOAD=") + GLUT_CALL_LOG_LIBRARY,
                             std::string("GLUT_CALL_LOG=") + path, asanOptionsForPreload()}));
  int status = 0;
  ASSERT_TRUE(program.waitForExit(30, &status)) << "the program never reached its main loop";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::vector<std::string> calls = readLog(path);
  unlink(path);

  const std::vector<std::string> expected = {
      "glutInit 3",  // the command line, unchanged
      "  argument an-argument",
      "  argument another",
      "glutInitDisplayMode 18",  // GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH
      "glutInitWindowSize 250 250",
      "glutInitWindowPosition 50 50",
      "glutCreateWindow Spheres",
      // The render state: the background first, the three lights last, each
      // light's position and then its colour.
      "glClearColor",
      "glLightfv",
      "glLightfv",
      "glLightfv",
      "glLightfv",
      "glLightfv",
      "glLightfv",
      "glutCreateMenu viewerQuitMenu",
      "glutAddMenuEntry Quitter 0",
      "glutAttachMenu 2",  // GLUT_RIGHT_BUTTON
      "glutReshapeFunc viewerReshape",
      "glutKeyboardFunc keyboard",
      "glutSpecialFunc viewerSpecial",
      "glutMotionFunc viewerMotion",
      "glutMouseFunc viewerMouse",
      "glutIdleFunc idle",
      "glutDisplayFunc display",
      "glutMainLoop",
  };
  EXPECT_EQ(calls, expected) << "the calls made:\n" << joined(calls);
}

}  // namespace
