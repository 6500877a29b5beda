// Real X input events (XTest) sent to the test's window.  The server cannot
// tell them from a person's: they go through the real GLUT event loop.
// Positions are window pixels, origin at the top-left.
#pragma once

#include <initializer_list>

// Modifier keys, as X key symbols.
enum Modifier { SHIFT, CTRL, ALT };

void movePointer(int x, int y);
void pressButton(int button);  // X buttons: 1 left, 2 middle, 3 right
void releaseButton(int button);
void pressKeysym(unsigned long keysym);
void releaseKeysym(unsigned long keysym);
void pressModifiers(std::initializer_list<Modifier> modifiers);
void releaseModifiers(std::initializer_list<Modifier> modifiers);

// Types one key (a character, or an X key symbol such as XK_Left) with the
// given modifiers held, then lets the window process it.
void typeKey(unsigned long keysym, std::initializer_list<Modifier> modifiers = {});

// Left-button drag from (x0, y0) to (x1, y1) in single-pixel steps with the
// modifiers held throughout, released in the natural order: button first,
// then the modifiers.
void leftDrag(int x0, int y0, int x1, int y1, std::initializer_list<Modifier> modifiers);

// Sends everything queued and lets the window handle it.
void settleInput();
