#include "modifier_cases.h"

#include <GL/glut.h>

#include "x_input.h"

int glutModifierBits(ModifierSet held) {
  return (held.shift ? GLUT_ACTIVE_SHIFT : 0) | (held.ctrl ? GLUT_ACTIVE_CTRL : 0) |
         (held.alt ? GLUT_ACTIVE_ALT : 0);
}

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

ModifierSet allButLastPressed(ModifierSet held) {
  if (held.alt) return {held.shift, held.ctrl, false};
  if (held.ctrl) return {held.shift, false, false};
  return {false, false, false};
}
