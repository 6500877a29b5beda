/*
 * Holds the eight ways of holding SHIFT, CTRL and ALT with the mode each selects, and turns one
 * set into a GLUT bit mask, into the ordered key list typeKey takes, or into the keys still held
 * as the last one goes down.
 */
#include "modifier_cases.h"

#include "viewer_gl.h"

const ModifierCase modifierCases[MODIFIER_CASE_COUNT] = {
    {"none", {false, false, false}, MODE_NONE},
    {"SHIFT", {true, false, false}, MODE_SHIFT},
    {"CTRL", {false, true, false}, MODE_CTRL},
    {"ALT", {false, false, true}, MODE_ALT},
    {"SHIFT+CTRL", {true, true, false}, MODE_SHIFT_CTRL},
    {"SHIFT+ALT", {true, false, true}, MODE_SHIFT},
    {"CTRL+ALT", {false, true, true}, MODE_CTRL_ALT},
    {"SHIFT+CTRL+ALT", {true, true, true}, MODE_CTRL_ALT},
};

int glutModifierBits(ModifierSet held) {
  return (held.shift ? GLUT_ACTIVE_SHIFT : 0) | (held.ctrl ? GLUT_ACTIVE_CTRL : 0) |
         (held.alt ? GLUT_ACTIVE_ALT : 0);
}

Modifiers modifiersOf(ModifierSet held) {
  Modifiers modifiers;
  if (held.shift) modifiers.push_back(SHIFT);
  if (held.ctrl) modifiers.push_back(CTRL);
  if (held.alt) modifiers.push_back(ALT);
  return modifiers;
}

// Keys go down SHIFT, CTRL, ALT, so the last one pressed is the latest held key in that order:
// {true,true,true} gives {true,true,false}, and SHIFT alone gives none.
ModifierSet allButLastPressed(ModifierSet held) {
  if (held.alt) return {held.shift, held.ctrl, false};
  if (held.ctrl) return {held.shift, false, false};
  return {false, false, false};
}
