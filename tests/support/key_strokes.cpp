/*
 * Types a key with modifiers through XTest on one shared display connection, then flushes and lets
 * the test window handle the events.
 */
#include "key_strokes.h"

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "test_window.h"

static Display *strokeDisplay() {
  // Opened on the first call only; if it failed, every later call reports the failure again.
  static Display *display = XOpenDisplay(nullptr);
  if (!display) ADD_FAILURE() << "cannot open the X display for key strokes";
  return display;
}

static void sendKey(Display *display, unsigned long keysym, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down, CurrentTime);
}

static unsigned long strokeModifierKeysym(Modifier modifier) {
  return modifier == SHIFT ? XK_Shift_L : modifier == CTRL ? XK_Control_L : XK_Alt_L;
}

void strokeKey(unsigned long keysym, std::initializer_list<Modifier> modifiers) {
  Display *display = strokeDisplay();
  if (!display) return;
  for (Modifier m : modifiers) sendKey(display, strokeModifierKeysym(m), true);
  sendKey(display, keysym, true);
  sendKey(display, keysym, false);
  // Releases modifiers last-pressed first: {SHIFT, CTRL} comes up as CTRL, then SHIFT.
  for (auto m = modifiers.end(); m != modifiers.begin();)
    sendKey(display, strokeModifierKeysym(*--m), false);
  // Gets the fake events to the server before pumpEvents handles them.
  XSync(display, False);
  pumpEvents();
}
