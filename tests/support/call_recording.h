// The OpenGL call stream of a real program, recorded with apitrace and read
// back from `apitrace dump`, for tests of the exact order and values of calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

// One recorded call, as the dump prints it:
//   glRotatef(angle = 30, x = 1, y = 0, z = 0)
struct GlCall {
  std::string name;               // glRotatef
  std::vector<std::string> args;  // the values, in order: "30", "1", "0", "0"
  std::string text;               // the whole line
  bool fake = false;              // made up by apitrace itself ("// fake"), not by the program

  // Argument i as a number; NaN when it is not one.
  double number(size_t i) const;
  // Argument i as a list of numbers, from "{1, 1, 1, 0}".
  std::vector<double> numbers(size_t i) const;
  // The values joined with ", ", for messages and exact comparisons.
  std::string argText() const;
};

// Parses the text of `apitrace dump --call-nos=no`: one call per line; blank
// lines, comments and anything that is not a call are skipped.
std::vector<GlCall> parseApitraceDump(const std::string &text);

struct ProgramRecording {
  bool ended = false;         // the program ended by itself before the time limit
  int exitStatus = -1;        // its exit status when it did
  std::vector<GlCall> calls;  // every call it made, GLX ones included
  std::string failure;        // what went wrong, empty when nothing did
};

// Runs command (program and arguments) under `apitrace trace` on the current
// X display, calls drive() while it runs (drive may be empty), waits for it to
// end and returns its recorded calls.  A program still running after the time
// limit is killed; its recording is then incomplete and `ended` is false.
ProgramRecording recordProgram(const std::vector<std::string> &command,
                               const std::function<void()> &drive, double seconds = 30.0);

// The calls made on the program's own OpenGL context (the first one made
// current; freeglut draws its menu with a second one), plus the buffer swaps
// that end each frame: what the program itself asked of OpenGL.
std::vector<GlCall> programCalls(const ProgramRecording &recording);

// Waits until the Spheres window shows its first frame, recognised by the
// light grey background in its corner; returns the window, or 0 when none did
// in time.
unsigned long waitForSpheresFirstFrame(_XDisplay *display, double seconds = 15.0);

// For a recording of the Spheres program itself: waits until its window has
// shown `frames` different pictures (the first one recognised by the light
// grey background in its corner), then moves the pointer into it and types
// Escape through XTest, which ends the program with exit(0).  Returns false,
// with the reason in *failure, when the window never got that far.
bool quitSpheresAfterFrames(int frames, std::string *failure, double seconds = 15.0);

// The Spheres program recorded from start to Escape, typed once its window
// has shown at least `frames` frames.
ProgramRecording recordSpheres(int frames = 3);

// The same recordings made once per build and shared by every test process
// that reads them (CTest runs each case in a process of its own): kept in the
// build tree, under a name made of the command and the size and modification
// time of its executable, so that a rebuilt program is recorded afresh.  A
// lock makes a second process wait for the first one's recording rather than
// make its own or read half of it.
ProgramRecording sharedProgramRecording(const std::vector<std::string> &command);
ProgramRecording sharedSpheresRecording(int frames = 3);
