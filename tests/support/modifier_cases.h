// The eight ways of holding SHIFT, CTRL and ALT, each with the interaction
// mode it selects: one table for the tests that decode a GLUT bit mask and for
// those that hold the real keys.
#pragma once

#include "viewer_state.h"
#include "x_input.h"

struct ModifierSet {
  bool shift, ctrl, alt;
};

struct ModifierCase {
  const char *name;
  ModifierSet held;
  InteractionMode mode;
};

// CTRL+ALT wins over SHIFT, and SHIFT over a lone CTRL or ALT.
enum { MODIFIER_CASE_COUNT = 8 };
extern const ModifierCase modifierCases[MODIFIER_CASE_COUNT];

// The GLUT_ACTIVE_* bits that glutGetModifiers reports for the set.
int glutModifierBits(ModifierSet held);

// The held keys in the order SHIFT, CTRL, ALT, as typeKey takes them.
Modifiers modifiersOf(ModifierSet held);

// Presses the held keys in the order SHIFT, CTRL, ALT through real X key
// events, and releases them in the reverse order.
void holdModifierSet(ModifierSet held);
void releaseModifierSet(ModifierSet held);

// The last key of the set to be pressed leaves out: what the other keys of
// the set report while the last one goes down.
ModifierSet allButLastPressed(ModifierSet held);
