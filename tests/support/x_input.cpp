/*
 * Sends synthetic key, button and motion events with XTest on one Xlib connection. XInput counts
 * what it sends, adds its origin to motion positions, and in settle() flushes the queue, waits for
 * the server and then lets the receiver run. The free functions share one connection, opened on
 * first use, whose settling pumps the test's GLUT loop; movePointer sets the origin from the GLUT
 * window before each motion.
 */
#include "x_input.h"

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "test_window.h"

unsigned long modifierKeysym(Modifier modifier) {
  switch (modifier) {
    case SHIFT:
      return XK_Shift_L;
    case CTRL:
      return XK_Control_L;
    case ALT:
      return XK_Alt_L;
  }
  // Reached only for a value outside the enumeration.
  return XK_Shift_L;
}

std::string describeModifiers(const Modifiers &modifiers) {
  std::string text;
  // Each modifier adds a space, a plus sign and its keysym's name.
  for (Modifier m : modifiers) text += std::string(" +") + XKeysymToString(modifierKeysym(m));
  return text;
}

XInput::XInput(Display *display, std::function<void()> settled)
    : connection(display), settled(std::move(settled)) {}

void XInput::setOrigin(int x, int y) {
  originX = x;
  originY = y;
}

void XInput::keycode(unsigned code, bool down) {
  // CurrentTime sends the event without delay; it waits in Xlib's output buffer until settle
  // syncs.
  XTestFakeKeyEvent(connection, code, down, CurrentTime);
  events++;
}

void XInput::key(unsigned long keysym, bool down) {
  keycode(XKeysymToKeycode(connection, keysym), down);
}

void XInput::button(int number, bool down) {
  XTestFakeButtonEvent(connection, number, down, CurrentTime);
  events++;
}

void XInput::motion(int x, int y) {
  // Screen -1 is the current screen; adding the origin turns the window-relative position into a
  // screen position.
  XTestFakeMotionEvent(connection, -1, originX + x, originY + y, CurrentTime);
  events++;
}

// Releasing in the reverse order makes the first modifier pressed the last one released: SHIFT,
// CTRL go down SHIFT then CTRL, and up CTRL then SHIFT.
void XInput::modifiers(const Modifiers &held, bool down) {
  if (down)
    for (Modifier m : held) key(modifierKeysym(m), true);
  else
    for (auto m = held.rbegin(); m != held.rend(); ++m) key(modifierKeysym(*m), false);
}

void XInput::settle() {
  // The round trip makes sure the server has processed every queued event before the callback lets
  // the receiver read them.
  XSync(connection, False);
  if (settled) settled();
}

void XInput::stroke(unsigned long keysym, const Modifiers &held) {
  modifiers(held, true);
  key(keysym, true);
  key(keysym, false);
  modifiers(held, false);
  settle();
}

void XInput::character(unsigned long keysym) {
  const KeyCode code = XKeysymToKeycode(connection, keysym);
  // A keysym that differs from its key's unshifted level-0 symbol is taken to need SHIFT.
  const bool shifted = XkbKeycodeToKeysym(connection, code, 0, 0) != keysym;
  if (shifted) key(XK_Shift_L, true);
  keycode(code, true);
  keycode(code, false);
  if (shifted) key(XK_Shift_L, false);
  settle();
}

// ------------------------------------------------ the test's own GLUT window

// A connection of its own, as another program sending input would have; its
// events are handled by one pass of the GLUT loop.
static XInput &windowInput() {
  // Opened once, on first use; a failed open leaves it null, which each caller checks through
  // display().
  static Display *display = XOpenDisplay(nullptr);
  static XInput input(display, pumpEvents);
  // Reported on every call for as long as there is no display.
  if (!display) ADD_FAILURE() << "cannot open the X display for input";
  return input;
}

void settleInput() {
  if (windowInput().display()) windowInput().settle();
}

void movePointer(int x, int y) {
  XInput &input = windowInput();
  if (!input.display()) return;
  // GLUT's window position is read each time, so motion lands on window pixels even after the
  // window moves.
  input.setOrigin(glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y));
  input.motion(x, y);
  input.settle();
}

void pressButton(int button) {
  if (!windowInput().display()) return;
  windowInput().button(button, true);
  windowInput().settle();
}

void releaseButton(int button) {
  if (!windowInput().display()) return;
  windowInput().button(button, false);
  windowInput().settle();
}

void pressKeysym(unsigned long keysym) {
  if (!windowInput().display()) return;
  windowInput().key(keysym, true);
  windowInput().settle();
}

void releaseKeysym(unsigned long keysym) {
  if (!windowInput().display()) return;
  windowInput().key(keysym, false);
  windowInput().settle();
}

void pressModifiers(std::initializer_list<Modifier> modifiers) {
  for (Modifier m : modifiers) pressKeysym(modifierKeysym(m));
}

void releaseModifiers(std::initializer_list<Modifier> modifiers) {
  for (Modifier m : modifiers) releaseKeysym(modifierKeysym(m));
}

void typeKey(unsigned long keysym, const Modifiers &modifiers) {
  if (!windowInput().display()) return;
  windowInput().stroke(keysym, modifiers);
}

// The state is reset before the pointer moves and the frame is drawn, so that the drawn frame
// shows the start-up state.
void openWindowForInput() {
  openSpheresWindow();
  resetSpheresState();
  movePointer(125, 125);
  drawFrame();
}

void leftDrag(int x0, int y0, int x1, int y1, std::initializer_list<Modifier> modifiers) {
  movePointer(x0, y0);
  pressModifiers(modifiers);
  pressButton(1);
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    // Each step moves at most one pixel per axis toward the end, diagonally until one coordinate
    // arrives: from (0,0) to (3,1) the pointer visits (1,1), (2,1) and (3,1).
    x += (x1 > x) - (x1 < x);
    y += (y1 > y) - (y1 < y);
    movePointer(x, y);
  }
  releaseButton(1);
  releaseModifiers(modifiers);
}
