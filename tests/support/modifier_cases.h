// The eight ways of holding SHIFT, CTRL and ALT, each with the interaction
// mode it selects: one table for the tests that decode a GLUT bit mask and for
// those that hold the real keys.
#pragma once

#include "viewer_state.h"

struct ModifierSet {
  bool shift, ctrl, alt;
};

struct ModifierCase {
  const char *name;
  ModifierSet held;
  InteractionMode mode;
};

// CTRL+ALT wins over SHIFT, and SHIFT over a lone CTRL or ALT.
inline constexpr ModifierCase modifierCases[] = {
    {"none", {false, false, false}, MODE_NONE},
    {"SHIFT", {true, false, false}, MODE_SHIFT},
    {"CTRL", {false, true, false}, MODE_CTRL},
    {"ALT", {false, false, true}, MODE_ALT},
    {"SHIFT+CTRL", {true, true, false}, MODE_SHIFT_CTRL},
    {"SHIFT+ALT", {true, false, true}, MODE_SHIFT},
    {"CTRL+ALT", {false, true, true}, MODE_CTRL_ALT},
    {"SHIFT+CTRL+ALT", {true, true, true}, MODE_CTRL_ALT},
};

// The GLUT_ACTIVE_* bits that glutGetModifiers reports for the set.
int glutModifierBits(ModifierSet held);

// Presses the held keys in the order SHIFT, CTRL, ALT through real X key
// events, and releases them in the reverse order.
void holdModifierSet(ModifierSet held);
void releaseModifierSet(ModifierSet held);

// The last key of the set to be pressed leaves out: what the other keys of
// the set report while the last one goes down.
ModifierSet allButLastPressed(ModifierSet held);
