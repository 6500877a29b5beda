// The controls table of docs/controls.md (the README's table, the manual
// page's and --help's) against the program's key bindings, typed as real X
// keys through the GLUT loop: every key the table binds, with the modifiers
// it names, is taken (the program redraws) unless the table says it does
// nothing; and every other key, typed plainly, is not.  A key is taken when
// a redraw follows it: that is how every binding shows, the ones that
// change nothing but a redraw included.
#include <string.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

// GoogleTest comes before Xlib, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "modifier_cases.h"
#include "scene.h"
#include "test_window.h"
#include "x_input.h"

namespace {

struct Row {
  std::string input, modifiers, effect;
};

std::string trimmed(const std::string &text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::vector<Row> tableRows() {
  std::vector<Row> rows;
  std::ifstream table(SPHERES_CONTROLS_TABLE);
  std::string line;
  int tableLine = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] != '|' || ++tableLine <= 2) continue;  // header, separator
    std::vector<std::string> cells;
    size_t at = 1, bar;
    while ((bar = line.find('|', at)) != std::string::npos) {
      cells.push_back(trimmed(line.substr(at, bar - at)));
      at = bar + 1;
    }
    if (cells.size() == 3) rows.push_back({cells[0], cells[1], cells[2]});
  }
  return rows;
}

// A key as the test types it: the key symbol, with SHIFT where the character
// needs it on the server's keyboard.
struct Key {
  unsigned long keysym;
  bool shift;
  bool operator<(const Key &other) const {
    return keysym != other.keysym ? keysym < other.keysym : shift < other.shift;
  }
};

// The keys an input cell names, in the table's words; mouse inputs name
// none.  A word the test does not know fails it, so a new row teaches it.
std::vector<Key> keysNamed(const std::string &input) {
  struct Word {
    const char *text;
    std::vector<Key> keys;
  };
  const std::vector<Key> turning = {{XK_Left, false}, {XK_Right, false},   {XK_Up, false},
                                    {XK_Down, false}, {XK_Page_Up, false}, {XK_Page_Down, false}};
  std::vector<Key> lettersButM;
  for (unsigned long c = XK_a; c <= XK_z; c++)
    if (c != XK_m) lettersButM.push_back({c, false});
  const Word words[] = {
      {"left drag", {}},
      {"right click", {}},
      {"`x` / `y` / `z`", {{XK_x, false}, {XK_y, false}, {XK_z, false}}},
      {"`X` / `Y` / `Z`", {{XK_x, true}, {XK_y, true}, {XK_z, true}}},
      {"letters but `m`", lettersButM},
      {"`m`", {{XK_m, false}}},
      {"← / →", {{XK_Left, false}, {XK_Right, false}}},
      {"↑ / ↓", {{XK_Up, false}, {XK_Down, false}}},
      {"Page Up / Page Down", {{XK_Page_Up, false}, {XK_Page_Down, false}}},
      {"arrows, page keys", turning},
      {"→ / ↓ / Page Up", {{XK_Right, false}, {XK_Down, false}, {XK_Page_Up, false}}},
      {"← / ↑ / Page Down", {{XK_Left, false}, {XK_Up, false}, {XK_Page_Down, false}}},
      {"Enter", {{XK_Return, false}}},
      {"space", {{XK_space, false}}},
      {"`+` / `-` (keypad too)",
       {{XK_equal, true}, {XK_minus, false}, {XK_KP_Add, false}, {XK_KP_Subtract, false}}},
      {"Escape", {{XK_Escape, false}}},
  };
  for (const Word &word : words)
    if (input == word.text) return word.keys;
  ADD_FAILURE() << "the controls table names keys this test does not know: '" << input << "'";
  return {};
}

// The modifier combinations a modifiers cell names, each as SHIFT, CTRL,
// ALT held.  An empty cell, "any" and "any but SHIFT" are tried plainly.
std::vector<ModifierSet> heldNamed(const std::string &modifiers) {
  struct Words {
    const char *text;
    std::vector<ModifierSet> held;
  };
  const Words cells[] = {
      {"", {{false, false, false}}},
      {"any", {{false, false, false}}},
      {"any but SHIFT", {{false, false, false}}},
      {"none", {{false, false, false}}},
      {"SHIFT", {{true, false, false}}},
      {"SHIFT + CTRL", {{true, true, false}}},
      {"CTRL", {{false, true, false}}},
      {"ALT", {{false, false, true}}},
      {"none, ALT", {{false, false, false}, {false, false, true}}},
      {"none, CTRL + ALT", {{false, false, false}, {false, true, true}}},
      {"SHIFT (+ ALT)", {{true, false, false}, {true, false, true}}},
      {"SHIFT + CTRL, CTRL + ALT", {{true, true, false}, {false, true, true}}},
  };
  for (const Words &cell : cells)
    if (modifiers == cell.text) return cell.held;
  ADD_FAILURE() << "the controls table names modifiers this test does not know: '" << modifiers
                << "'";
  return {};
}

void type(const Key &key, const ModifierSet &held) {
  typeKey(key.keysym, modifiersOf({held.shift || key.shift, held.ctrl, held.alt}));
}

class ControlsTable : public testing::Test {
 protected:
  void SetUp() override { openWindowForInput(); }
  void TearDown() override { resetSpheresState(); }

  // Whether the key, typed with these modifiers held, made the program redraw.
  bool taken(const Key &key, const ModifierSet &held) {
    const int before = framesDrawn();
    type(key, held);
    for (int i = 0; i < 3; i++) pumpEvents();
    return framesDrawn() > before;
  }
};

std::string describedKey(const Key &key, const ModifierSet &held) {
  std::string text;
  if (held.shift || key.shift) text += "SHIFT+";
  if (held.ctrl) text += "CTRL+";
  if (held.alt) text += "ALT+";
  return text + XKeysymToString(key.keysym);
}

TEST_F(ControlsTable, EveryKeyTheTableBindsDoesWhatItSaysWithTheModifiersItNames) {
  const std::vector<Row> rows = tableRows();
  ASSERT_GE(rows.size(), 20u) << "the table in " << SPHERES_CONTROLS_TABLE << " was not read";
  int typed = 0;
  for (const Row &row : rows) {
    // "nothing (a redraw only)" is taken; a plain "nothing" is not.
    const bool expectTaken = row.effect.rfind("nothing", 0) != 0 ||
                             row.effect.find("a redraw only") != std::string::npos;
    for (const Key &key : keysNamed(row.input)) {
      if (key.keysym == XK_Escape) continue;  // it ends the process: the end-to-end tests type it
      for (const ModifierSet &held : heldNamed(row.modifiers)) {
        SCOPED_TRACE(row.input + " | " + row.modifiers + " | " + row.effect + ": typed " +
                     describedKey(key, held));
        EXPECT_EQ(taken(key, held), expectTaken);
        typed++;
      }
    }
  }
  EXPECT_GE(typed, 60);
}

TEST_F(ControlsTable, NoKeyTypedPlainlyIsTakenUnlessTheTableBindsIt) {
  std::set<Key> bound;
  for (const Row &row : tableRows()) {
    const std::vector<ModifierSet> held = heldNamed(row.modifiers);
    const bool plain = !held.empty() && !held[0].shift && !held[0].ctrl && !held[0].alt;
    if (!plain || row.effect.rfind("nothing", 0) == 0) continue;
    for (const Key &key : keysNamed(row.input))
      if (!key.shift) bound.insert(key);
  }
  ASSERT_FALSE(bound.empty());

  // Every key of a plain keyboard that types without SHIFT, bar Escape.
  std::vector<unsigned long> keysyms;
  for (unsigned long c = XK_a; c <= XK_z; c++) keysyms.push_back(c);
  for (unsigned long c = XK_0; c <= XK_9; c++) keysyms.push_back(c);
  for (unsigned long c = XK_F1; c <= XK_F12; c++) keysyms.push_back(c);
  for (unsigned long keysym :
       {XK_grave,     XK_minus,      XK_equal,       XK_bracketleft, XK_bracketright, XK_backslash,
        XK_semicolon, XK_apostrophe, XK_comma,       XK_period,      XK_slash,        XK_space,
        XK_Return,    XK_Tab,        XK_BackSpace,   XK_Delete,      XK_Insert,       XK_Home,
        XK_End,       XK_Left,       XK_Right,       XK_Up,          XK_Down,         XK_Page_Up,
        XK_Page_Down, XK_KP_Add,     XK_KP_Subtract, XK_KP_Multiply, XK_KP_Divide})
    keysyms.push_back(keysym);
  for (unsigned long keysym : keysyms) {
    const Key key = {keysym, false};
    SCOPED_TRACE(XKeysymToString(keysym));
    EXPECT_EQ(taken(key, {false, false, false}), bound.count(key) == 1)
        << (bound.count(key) ? "the table binds it" : "the table does not bind it");
  }
}

}  // namespace
