// Whole key strokes sent to the test's window in one go: the modifiers go
// down, the key goes down and up, the modifiers come up, and only then does
// the window handle the events.  No frame is drawn while the key is down, so
// however slow a frame is, the X server never has the time to repeat the key
// (which it starts doing after the key has been down for about half a second).
#pragma once

#include <initializer_list>

#include "x_input.h"

void strokeKey(unsigned long keysym, std::initializer_list<Modifier> modifiers = {});
