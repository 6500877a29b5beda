// Real X input events (XTest), the one way every test sends input.  The
// server cannot tell them from a person's: they go through the real event
// loop of whichever program owns the window under the pointer.  Positions are
// window pixels, origin at the window's top-left corner; keyboard focus
// follows the pointer on a display without a window manager.
//
// XInput sends on one X connection to one window, of this process or of
// another.  The functions after it drive the test process's own GLUT window
// through one XInput whose settling runs the GLUT loop once.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

// Modifier keys, sent as their left-hand keys.
enum Modifier { SHIFT, CTRL, ALT };
typedef std::vector<Modifier> Modifiers;

unsigned long modifierKeysym(Modifier modifier);  // XK_Shift_L, XK_Control_L, XK_Alt_L
// " +Shift_L +Alt_L", for messages.
std::string describeModifiers(const Modifiers &modifiers);

class XInput {
 public:
  // settled() runs after the server has handled what was sent: the place to
  // let the receiving window handle it when it belongs to this process.
  explicit XInput(_XDisplay *display, std::function<void()> settled = {});
  _XDisplay *display() const { return connection; }

  // The screen position of the window's top-left corner.
  void setOrigin(int x, int y);

  // Single events, queued until the next settle().
  void key(unsigned long keysym, bool down);
  void keycode(unsigned code, bool down);
  void button(int number, bool down);  // X buttons: 1 left, 2 middle, 3 right
  void motion(int x, int y);
  // Down in the order given, up in the reverse order.
  void modifiers(const Modifiers &held, bool down);

  // Sends what is queued, waits until the server has handled it, then runs
  // settled().
  void settle();

  // A whole key stroke in one go, then settle(): the modifiers go down, the
  // key goes down and up, the modifiers come up.  Nothing is handled while
  // the key is down, so however slow the receiver, the server never has the
  // time to repeat the key (it starts after about half a second).
  void stroke(unsigned long keysym, const Modifiers &held = {});
  // A character typed as a person would: with SHIFT when the key symbol sits
  // on its key's shifted level ('+' is SHIFT+'=' on this keyboard).
  void character(unsigned long keysym);

  // Events sent so far: keys, buttons and motions.
  long eventsSent() const { return events; }

 private:
  _XDisplay *connection;
  std::function<void()> settled;
  int originX = 0, originY = 0;
  long events = 0;
};

// ------------------------------------------------ the test's own GLUT window
// Each of these sends its events and lets the window handle them before it
// returns.

void movePointer(int x, int y);
void pressButton(int button);
void releaseButton(int button);
void pressKeysym(unsigned long keysym);
void releaseKeysym(unsigned long keysym);
void pressModifiers(std::initializer_list<Modifier> modifiers);
void releaseModifiers(std::initializer_list<Modifier> modifiers);

// One whole key stroke (see XInput::stroke) with the modifiers held.
void typeKey(unsigned long keysym, const Modifiers &modifiers = {});

// Left-button drag from (x0, y0) to (x1, y1) in single-pixel steps with the
// modifiers held throughout, released in the natural order: button first,
// then the modifiers.
void leftDrag(int x0, int y0, int x1, int y1, std::initializer_list<Modifier> modifiers);

// Lets the window handle everything sent so far.
void settleInput();

// The set-up of a test that types into the program's window: the window
// open, the state records as at start, the pointer at the window's centre
// (keyboard focus follows it) and a frame drawn there.
void openWindowForInput();
