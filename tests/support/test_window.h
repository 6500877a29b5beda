// The program's own window, opened once per test process with the program's
// own start-up, and helpers to drive the real GLUT event loop.
#pragma once

#include <functional>
#include <vector>

// Opens the "Spheres" window exactly as the program does (only once per
// process: GLUT cannot be initialised twice) and waits for its first frame.
// Fails the calling test with a clear message when there is no X display.
void openSpheresWindow();

// Frames drawn by the real display callback so far.
int framesDrawn();

// Processes pending GLUT events until done() holds or the time runs out;
// returns done().  The idle callback never runs here, so the spin stays put
// unless a test calls idle() itself.
bool pumpUntil(const std::function<bool()> &done, double seconds = 5.0);

// Processes every event already sent to the window, once.
void pumpEvents();

// Resizes the window through GLUT and waits until the program's reshape has
// set the viewport to the new size, which the window has too; returns whether it did in time.
bool resizeWindow(int width, int height);

// Asks for a redisplay and waits until the real display callback has run.
void drawFrame();

// RGB pixels of the last frame, row 0 at the top of the window.
struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char *at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};
Frame lastFrame();

// Restores the scene's and the toolkit's state records to their values at
// program start, so that tests run in one process do not see each other.
void resetSpheresState();
