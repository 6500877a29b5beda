// The toolkit's key bindings, key by key and modifier combination by
// modifier combination, driven by real X key events through the GLUT loop.
//
// A key's modifiers can only be read inside GLUT's own key callbacks, so every
// case types a real key with the modifiers really held.  A redraw request is
// how a taken key shows: the test pumps the loop after the key and sees
// whether a frame was drawn.
#include <string.h>

#include <string>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "scene.h"
#include "modifier_cases.h"
#include "test_window.h"
#include "viewer_state.h"
#include "x_input.h"

namespace {

// What a letter key types while the modifiers are held: CTRL makes a control
// code of it before GLUT sees it (CTRL+x arrives as 24), SHIFT the upper case.
enum Typed { LOWER, UPPER, CONTROL };
Typed letterTyped(ModifierSet held) {
  return held.ctrl ? CONTROL : held.shift ? UPPER : LOWER;
}

// The mode the table gives a set of held modifiers.
InteractionMode modeOf(ModifierSet held) {
  for (const ModifierCase &c : modifierCases)
    if (c.held.shift == held.shift && c.held.ctrl == held.ctrl && c.held.alt == held.alt)
      return c.mode;
  return InteractionMode(-1);
}

void typeHeld(unsigned long keysym, const ModifierCase &held) {
  holdModifierSet(held.held);
  typeKey(keysym);
  releaseModifierSet(held.held);
}

// What the program's callbacks were handed: recorded on the way through to
// the program's own callbacks, so that each table can say what arrived.
int keysDelivered = 0, lastKey = -1;
int lastSpecial = -1;

void recordingKeyboard(unsigned char key, int x, int y) {
  keysDelivered++;
  lastKey = key;
  keyboard(key, x, y);
}

void recordingSpecial(int key, int x, int y) {
  lastSpecial = key;
  viewerSpecial(key, x, y);
}

// The keyboard core asked about a character of the test's choosing from
// inside a real key callback, with the modifiers of that real key event held.
// X cannot deliver a letter with CTRL held (it becomes a control code), yet
// the core must treat `x` alike in every mode: this is the only way to offer
// it one.
unsigned char probeCharacter = 0;
int probeResult = -1;

void probingKeyboard(unsigned char, int x, int y) {
  probeResult = viewerKeyboardCore(probeCharacter, x, y);
}

// A distinctive view, so that a binding that resets or turns anything shows.
void setDistinctiveView() {
  const float orientation[3] = {10, 20, 30}, camera[3] = {4, 5, 6};
  memcpy(viewerState.orientation, orientation, sizeof orientation);
  memcpy(viewerState.cameraRotation, camera, sizeof camera);
  viewerState.pan[0] = 0.25f;
  viewerState.pan[1] = -0.5f;
  viewerState.zoom = 1.5f;
  // Not a mode any case below expects: each key event must rewrite it.
  viewerState.mode = InteractionMode(-1);
}

class KeyBindings : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
    glutKeyboardFunc(recordingKeyboard);
    glutSpecialFunc(recordingSpecial);
    movePointer(125, 125);  // the keyboard follows the pointer
    drawFrame();
  }
  void TearDown() override {
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(viewerSpecial);
  }

  // Frames drawn while the events already sent are handled.
  int framesAfterSettling(int before) {
    for (int i = 0; i < 3; i++) pumpEvents();
    return framesDrawn() - before;
  }
};

void expectVector(const float *actual, const float *expected, int n, const char *what) {
  for (int i = 0; i < n; i++) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << "[" << i << "]";
}

// Letters turn the scene by 2 degrees about their axis, lower case one way,
// upper case (SHIFT) the other.
struct LetterCase {
  unsigned char lower;
  int axis;
};
static const LetterCase letters[] = {{'x', 0}, {'y', 1}, {'z', 2}};

TEST_F(KeyBindings, TheKeyboardCoreTakesTheSixLettersInEveryModeAndEnterOnlyUnderShift) {
  struct CharacterCase {
    unsigned char character;
    int axis;      // -1: turns nothing
    float change;  // degrees added to orientation[axis]
    bool takenInEveryMode;
    bool takenUnderShift;  // MODE_SHIFT: SHIFT alone or SHIFT+ALT
  };
  const CharacterCase characters[] = {
      {'x', 0, +2, true, true},   {'X', 0, -2, true, true},   {'y', 1, +2, true, true},
      {'Y', 1, -2, true, true},   {'z', 2, +2, true, true},   {'Z', 2, -2, true, true},
      {13, -1, 0, false, true},   {'a', -1, 0, false, false}, {'=', -1, 0, false, false},
      {'+', -1, 0, false, false}, {'-', -1, 0, false, false}, {' ', -1, 0, false, false},
      {24, -1, 0, false, false},  // CTRL+x as X delivers it
  };
  glutKeyboardFunc(probingKeyboard);
  for (const ModifierCase &held : modifierCases) {
    for (const CharacterCase &c : characters) {
      SCOPED_TRACE(std::string(held.name) + ", character " + std::to_string(c.character));
      setDistinctiveView();
      const ViewerState before = viewerState;
      const SceneState scene = sceneState;
      probeCharacter = c.character;
      probeResult = -1;
      const int frames = framesDrawn();
      typeHeld(XK_q, held);
      ASSERT_NE(probeResult, -1) << "the key never reached the keyboard callback";

      const bool taken = c.takenInEveryMode || (c.takenUnderShift && held.mode == MODE_SHIFT);
      EXPECT_EQ(probeResult, taken ? 1 : 0);
      EXPECT_EQ(viewerState.mode, held.mode);
      float orientation[3];
      memcpy(orientation, before.orientation, sizeof orientation);
      if (c.axis >= 0) orientation[c.axis] += c.change;
      expectVector(viewerState.orientation, orientation, 3, "orientation");
      expectVector(viewerState.cameraRotation, before.cameraRotation, 3, "cameraRotation");
      expectVector(viewerState.pan, before.pan, 2, "pan");
      EXPECT_FLOAT_EQ(viewerState.zoom, before.zoom);
      EXPECT_EQ(sceneState.filled, scene.filled);
      EXPECT_EQ(sceneState.subdivisions, scene.subdivisions);
      // The core only answers; asking for the redraw is the callback's job.
      EXPECT_EQ(framesAfterSettling(frames), 0);
    }
  }
}

TEST_F(KeyBindings, LetterKeysTypedForRealTurnTheSceneUnlessCtrlMakesThemControlCodes) {
  for (const ModifierCase &held : modifierCases) {
    for (const LetterCase &letter : letters) {
      SCOPED_TRACE(std::string(held.name) + " + " + char(letter.lower));
      setDistinctiveView();
      const ViewerState before = viewerState;
      const int frames = framesDrawn();
      typeHeld(letter.lower, held);  // the key symbol names the key: x and X are one key

      const int arrives = letterTyped(held.held) == LOWER   ? letter.lower
                          : letterTyped(held.held) == UPPER ? letter.lower - 'a' + 'A'
                                                            : letter.lower - 'a' + 1;
      EXPECT_EQ(lastKey, arrives);
      EXPECT_EQ(viewerState.mode, held.mode);
      float orientation[3];
      memcpy(orientation, before.orientation, sizeof orientation);
      if (letterTyped(held.held) == LOWER) orientation[letter.axis] += 2;
      if (letterTyped(held.held) == UPPER) orientation[letter.axis] -= 2;
      expectVector(viewerState.orientation, orientation, 3, "orientation");
      expectVector(viewerState.cameraRotation, before.cameraRotation, 3, "cameraRotation");
      EXPECT_EQ(framesAfterSettling(frames), letterTyped(held.held) == CONTROL ? 0 : 1)
          << "a turning key asks for exactly one redraw, any other key for none";
    }
  }
}

TEST_F(KeyBindings, EnterUnderShiftIsTakenAndChangesNothingElseItSwitchesOutlines) {
  for (const ModifierCase &held : modifierCases) {
    SCOPED_TRACE(held.name);
    resetSpheresState();
    setDistinctiveView();
    const ViewerState before = viewerState;
    const int frames = framesDrawn();
    typeHeld(XK_Return, held);

    EXPECT_EQ(lastKey, 13);
    EXPECT_EQ(viewerState.mode, held.mode);
    const bool takenByToolkit = held.mode == MODE_SHIFT;
    EXPECT_EQ(sceneState.filled, takenByToolkit ? 1 : 0);
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], takenByToolkit ? GL_FILL : GL_LINE);
    expectVector(viewerState.orientation, before.orientation, 3, "orientation");
    expectVector(viewerState.cameraRotation, before.cameraRotation, 3, "cameraRotation");
    EXPECT_EQ(framesAfterSettling(frames), 1) << "taken by the toolkit or by the scene: one redraw";
  }
}

TEST_F(KeyBindings, KeysBoundToNothingChangeNothingAndAskForNoRedraw) {
  const unsigned long keysyms[] = {XK_a, XK_equal, XK_q, XK_Tab, XK_Delete, XK_1, XK_slash};
  for (const ModifierCase &held : modifierCases) {
    for (unsigned long keysym : keysyms) {
      if (keysym == XK_equal && held.held.shift) continue;  // SHIFT makes it '+', a scene key
      SCOPED_TRACE(std::string(held.name) + " + " + XKeysymToString(keysym));
      setDistinctiveView();
      const ViewerState before = viewerState;
      const SceneState scene = sceneState;
      const int grid = gridVisible;
      const int frames = framesDrawn();
      const int delivered = keysDelivered;
      typeHeld(keysym, held);

      // X types SHIFT+Tab as ISO_Left_Tab, which GLUT hands to no callback;
      // every other key here reaches the keyboard callback once.
      const bool arrives = !(keysym == XK_Tab && held.held.shift);
      EXPECT_EQ(keysDelivered - delivered, arrives ? 1 : 0)
          << (arrives ? "the key never reached the keyboard callback" : "ISO_Left_Tab arrived");
      // Without it, the mode is what the last modifier pressed left: a
      // modifier alone is a special key, decoded with the ones before it.
      const InteractionMode mode = arrives ? held.mode : modeOf(allButLastPressed(held.held));
      EXPECT_EQ(viewerState.mode, mode);
      expectVector(viewerState.orientation, before.orientation, 3, "orientation");
      expectVector(viewerState.cameraRotation, before.cameraRotation, 3, "cameraRotation");
      expectVector(viewerState.pan, before.pan, 2, "pan");
      EXPECT_FLOAT_EQ(viewerState.zoom, before.zoom);
      // Nothing else of either record changes: the mode is all the key wrote.
      ViewerState expected = before;
      expected.mode = mode;
      EXPECT_EQ(memcmp(&viewerState, &expected, sizeof expected), 0) << "the viewer state changed";
      EXPECT_EQ(memcmp(&sceneState, &scene, sizeof scene), 0) << "the scene state changed";
      EXPECT_EQ(gridVisible, grid);
      EXPECT_EQ(framesAfterSettling(frames), 0);
    }
  }
}

// The six special keys: which axis each turns, which way, and the preset view
// each selects with CTRL.
struct TurnKeyCase {
  unsigned long keysym;
  int glutKey;
  int axis;
  float sense;
  float preset[3];
};
static const TurnKeyCase turnKeys[] = {
    {XK_Left, GLUT_KEY_LEFT, 1, -1, {0, 0, 0}},
    {XK_Up, GLUT_KEY_UP, 0, -1, {0, 0, 0}},
    {XK_Right, GLUT_KEY_RIGHT, 1, +1, {0, 180, 0}},
    {XK_Down, GLUT_KEY_DOWN, 0, +1, {180, 0, 0}},
    {XK_Page_Up, GLUT_KEY_PAGE_UP, 2, -1, {0, 0, 180}},
    {XK_Page_Down, GLUT_KEY_PAGE_DOWN, 2, +1, {0, 0, 0}},
};

// What the six keys do in each mode.
enum TurnEffect { TURN, HOLD, PRESET };
struct ModeEffect {
  InteractionMode mode;
  TurnEffect effect;
  float step;  // degrees, for TURN
};
static const ModeEffect modeEffects[] = {
    {MODE_NONE, TURN, 1},   {MODE_SHIFT, HOLD, 0}, {MODE_SHIFT_CTRL, TURN, 1},
    {MODE_CTRL, PRESET, 0}, {MODE_ALT, TURN, 10},  {MODE_CTRL_ALT, TURN, 1},
};

const ModeEffect &effectIn(InteractionMode mode) {
  for (const ModeEffect &m : modeEffects)
    if (m.mode == mode) return m;
  return modeEffects[0];
}

TEST_F(KeyBindings, TheSixSpecialKeysTurnHoldOrSelectAPresetByMode) {
  for (const ModifierCase &held : modifierCases) {
    for (const TurnKeyCase &key : turnKeys) {
      SCOPED_TRACE(std::string(held.name) + " + " + XKeysymToString(key.keysym));
      setDistinctiveView();
      const ViewerState before = viewerState;
      const SceneState scene = sceneState;
      const int frames = framesDrawn();
      typeHeld(key.keysym, held);

      EXPECT_EQ(lastSpecial, key.glutKey);
      EXPECT_EQ(viewerState.mode, held.mode);
      const ModeEffect &m = effectIn(held.mode);
      float orientation[3], camera[3];
      memcpy(orientation, before.orientation, sizeof orientation);
      memcpy(camera, before.cameraRotation, sizeof camera);
      if (m.effect == TURN) orientation[key.axis] += key.sense * m.step;
      if (m.effect == PRESET) {
        memcpy(orientation, key.preset, sizeof orientation);
        memset(camera, 0, sizeof camera);
      }
      expectVector(viewerState.orientation, orientation, 3, "orientation");
      expectVector(viewerState.cameraRotation, camera, 3, "cameraRotation");
      expectVector(viewerState.pan, before.pan, 2, "pan");  // presets keep pan and zoom too
      EXPECT_FLOAT_EQ(viewerState.zoom, before.zoom);
      EXPECT_EQ(memcmp(&sceneState, &scene, sizeof scene), 0) << "the scene state changed";
      EXPECT_EQ(framesAfterSettling(frames), 1) << "taken in every mode: one redraw";
    }
  }
}

TEST_F(KeyBindings, OtherSpecialKeysAreNotTakenInAnyMode) {
  struct OtherKey {
    unsigned long keysym;
    int glutKey;
  };
  const OtherKey others[] = {
      {XK_Home, GLUT_KEY_HOME}, {XK_End, GLUT_KEY_END}, {XK_Insert, GLUT_KEY_INSERT},
      {XK_F1, GLUT_KEY_F1},     {XK_F2, GLUT_KEY_F2},   {XK_F3, GLUT_KEY_F3},
      {XK_F4, GLUT_KEY_F4},     {XK_F5, GLUT_KEY_F5},   {XK_F6, GLUT_KEY_F6},
      {XK_F7, GLUT_KEY_F7},     {XK_F8, GLUT_KEY_F8},   {XK_F9, GLUT_KEY_F9},
      {XK_F10, GLUT_KEY_F10},   {XK_F11, GLUT_KEY_F11}, {XK_F12, GLUT_KEY_F12},
  };
  for (const ModifierCase &held : modifierCases) {
    for (const OtherKey &key : others) {
      SCOPED_TRACE(std::string(held.name) + " + " + XKeysymToString(key.keysym));
      setDistinctiveView();
      const ViewerState before = viewerState;
      const int frames = framesDrawn();
      lastSpecial = -1;
      typeHeld(key.keysym, held);

      // X's keyboard map turns CTRL+ALT+F1..F12 into console-switch keys,
      // which reach no program; everything else arrives.
      const bool consoleSwitch = held.held.ctrl && held.held.alt && !held.held.shift &&
                                 key.glutKey >= GLUT_KEY_F1 && key.glutKey <= GLUT_KEY_F12;
      if (!consoleSwitch) {
        EXPECT_EQ(lastSpecial, key.glutKey);
        EXPECT_EQ(viewerState.mode, held.mode);
      }
      expectVector(viewerState.orientation, before.orientation, 3, "orientation");
      expectVector(viewerState.cameraRotation, before.cameraRotation, 3, "cameraRotation");
      expectVector(viewerState.pan, before.pan, 2, "pan");
      EXPECT_FLOAT_EQ(viewerState.zoom, before.zoom);
      EXPECT_EQ(framesAfterSettling(frames), 0);
    }
  }
}

// A modifier key pressed on its own reaches the special-key callback too
// (freeglut's codes 112 to 117), with the modifiers held before it: it is not
// taken, and it rewrites the mode like any other special key.
TEST_F(KeyBindings, AModifierPressedAloneIsASpecialKeyThatRewritesTheModeAndIsNotTaken) {
  struct AloneCase {
    const char *name;
    bool holdCtrl;  // CTRL already down when the key goes down
    unsigned long keysym;
    int glutKey;
    InteractionMode mode;
  };
  const AloneCase cases[] = {
      {"SHIFT", false, XK_Shift_L, GLUT_KEY_SHIFT_L, MODE_NONE},
      {"CTRL", false, XK_Control_L, GLUT_KEY_CTRL_L, MODE_NONE},
      {"ALT", false, XK_Alt_L, GLUT_KEY_ALT_L, MODE_NONE},
      {"ALT while CTRL is down", true, XK_Alt_L, GLUT_KEY_ALT_L, MODE_CTRL},
  };
  for (const AloneCase &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.holdCtrl) pressModifiers({CTRL});
    setDistinctiveView();
    const ViewerState before = viewerState;
    const int frames = framesDrawn();
    pressKeysym(c.keysym);
    EXPECT_EQ(lastSpecial, c.glutKey);
    EXPECT_EQ(viewerState.mode, c.mode);
    releaseKeysym(c.keysym);
    if (c.holdCtrl) releaseModifiers({CTRL});
    expectVector(viewerState.orientation, before.orientation, 3, "orientation");
    EXPECT_EQ(framesAfterSettling(frames), 0);
  }
}

}  // namespace
