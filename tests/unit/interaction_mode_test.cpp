// Decoding the modifier bits that GLUT reports into an interaction mode.  The
// same table is checked with the real keys held in mouse_input_test.
#include "viewer_gl.h"
#include <gtest/gtest.h>

#include "modifier_cases.h"
#include "viewer_state.h"

TEST(InteractionMode, EachOfTheEightModifierCombinationsSelectsItsMode) {
  for (const ModifierCase &c : modifierCases)
    EXPECT_EQ(viewerModeFromModifiers(glutModifierBits(c.held)), c.mode) << c.name;
}

TEST(InteractionMode, ModeValuesAreTheSixNumbersTheCallersCompare) {
  const int values[] = {MODE_NONE, MODE_SHIFT, MODE_SHIFT_CTRL, MODE_CTRL, MODE_ALT, MODE_CTRL_ALT};
  for (int i = 0; i < 6; i++) EXPECT_EQ(values[i], i);
}
