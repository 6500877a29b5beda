#include "x_input.h"

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "test_window.h"

// A connection of its own, as another program sending input would have.
static Display *inputDisplay() {
  static Display *display = XOpenDisplay(nullptr);
  if (!display) ADD_FAILURE() << "cannot open the X display for input";
  return display;
}

static unsigned long modifierKeysym(Modifier modifier) {
  switch (modifier) {
    case SHIFT:
      return XK_Shift_L;
    case CTRL:
      return XK_Control_L;
    case ALT:
      return XK_Alt_L;
  }
  return XK_Shift_L;
}

void settleInput() {
  XSync(inputDisplay(), False);
  pumpEvents();
}

void movePointer(int x, int y) {
  XTestFakeMotionEvent(inputDisplay(), -1, glutGet(GLUT_WINDOW_X) + x, glutGet(GLUT_WINDOW_Y) + y,
                       CurrentTime);
  settleInput();
}

void pressButton(int button) {
  XTestFakeButtonEvent(inputDisplay(), button, True, CurrentTime);
  settleInput();
}

void releaseButton(int button) {
  XTestFakeButtonEvent(inputDisplay(), button, False, CurrentTime);
  settleInput();
}

void pressKeysym(unsigned long keysym) {
  XTestFakeKeyEvent(inputDisplay(), XKeysymToKeycode(inputDisplay(), keysym), True, CurrentTime);
  settleInput();
}

void releaseKeysym(unsigned long keysym) {
  XTestFakeKeyEvent(inputDisplay(), XKeysymToKeycode(inputDisplay(), keysym), False, CurrentTime);
  settleInput();
}

void pressModifiers(std::initializer_list<Modifier> modifiers) {
  for (Modifier m : modifiers) pressKeysym(modifierKeysym(m));
}

void releaseModifiers(std::initializer_list<Modifier> modifiers) {
  for (Modifier m : modifiers) releaseKeysym(modifierKeysym(m));
}

void typeKey(unsigned long keysym, std::initializer_list<Modifier> modifiers) {
  pressModifiers(modifiers);
  pressKeysym(keysym);
  releaseKeysym(keysym);
  releaseModifiers(modifiers);
}

void leftDrag(int x0, int y0, int x1, int y1, std::initializer_list<Modifier> modifiers) {
  movePointer(x0, y0);
  pressModifiers(modifiers);
  pressButton(1);
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    x += (x1 > x) - (x1 < x);
    y += (y1 > y) - (y1 < y);
    movePointer(x, y);
  }
  releaseButton(1);
  releaseModifiers(modifiers);
}
