// Holding a modifier set down through real X key events: the part of
// modifier_cases.h that needs the test's own window and an X display.  The
// table and the bit masks (modifier_cases.cpp) need neither, and build for
// every platform.
#include "modifier_cases.h"
#include "x_input.h"

void holdModifierSet(ModifierSet held) {
  if (held.shift) pressModifiers({SHIFT});
  if (held.ctrl) pressModifiers({CTRL});
  if (held.alt) pressModifiers({ALT});
}

void releaseModifierSet(ModifierSet held) {
  if (held.alt) releaseModifiers({ALT});
  if (held.ctrl) releaseModifiers({CTRL});
  if (held.shift) releaseModifiers({SHIFT});
}
