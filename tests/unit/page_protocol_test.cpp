// The numbers the browser layer's C side and its page exchange: the page's
// constants (the FGP object at the head of web/freeglut/freeglut_browser.js)
// are the table of web/freeglut/fg_page_browser.h (FG_PAGE_PROTOCOL), name for
// name, with the values the compiler gives those names here: the layer's
// own enumerations, and GLUT's from freeglut's headers.  Every FGP.NAME the
// script reads is one of them (a misspelt name is undefined in JavaScript,
// and an event of type undefined reaches C as 0).
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fg_page_browser.h"

namespace {

std::string fileText(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The header's table, as C compiles it.
std::map<std::string, long> headerTable() {
  std::map<std::string, long> table;
#define FG_PAGE_ROW(name) table.emplace(#name, static_cast<long>(name));
  FG_PAGE_PROTOCOL(FG_PAGE_ROW)
#undef FG_PAGE_ROW
  return table;
}

struct ScriptConstant {
  std::string name;
  long value;
};

// The script's constants: the entries "NAME: number" of its `var FGP = {`
// block, in order, repeated names kept.
std::vector<ScriptConstant> scriptConstants(const std::string &script) {
  const size_t start = script.find("\nvar FGP = {");
  if (start == std::string::npos) return {};
  const size_t end = script.find("\n};", start);
  if (end == std::string::npos) return {};
  const std::string block = script.substr(start, end - start);
  std::vector<ScriptConstant> constants;
  static const std::regex entry(
      R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(-?(?:0x[0-9A-Fa-f]+|\d+))\s*,?\s*$)");
  std::istringstream lines(block);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, entry))
      constants.push_back({match[1], std::stol(match[2], nullptr, 0)});
  }
  return constants;
}

class PageProtocol : public ::testing::Test {
 protected:
  const std::string script = fileText(SPHERES_PAGE_SCRIPT);
  const std::map<std::string, long> table = headerTable();
};

TEST_F(PageProtocol, ScriptHasEveryNameOfTheTableWithItsValue) {
  ASSERT_FALSE(script.empty()) << SPHERES_PAGE_SCRIPT;
  const std::vector<ScriptConstant> constants = scriptConstants(script);
  ASSERT_FALSE(constants.empty()) << "no `var FGP = {` block of NAME: number entries in the script";
  std::map<std::string, long> inScript;
  for (const ScriptConstant &constant : constants) {
    EXPECT_TRUE(inScript.emplace(constant.name, constant.value).second)
        << constant.name << " is twice in the script's constants";
    const auto row = table.find(constant.name);
    if (row == table.end())
      ADD_FAILURE() << constant.name << " is in the script's constants, not in FG_PAGE_PROTOCOL";
    else
      EXPECT_EQ(constant.value, row->second) << constant.name;
  }
  for (const auto &[name, value] : table)
    EXPECT_TRUE(inScript.count(name))
        << name << " (" << value << ") is in FG_PAGE_PROTOCOL, not in the script's constants";
}

TEST_F(PageProtocol, ScriptReadsOnlyItsConstants) {
  std::set<std::string> defined;
  for (const ScriptConstant &constant : scriptConstants(script)) defined.insert(constant.name);
  static const std::regex use(R"(\bFGP\.([A-Za-z_][A-Za-z0-9_]*))");
  std::set<std::string> used;
  for (std::sregex_iterator it(script.begin(), script.end(), use), end; it != end; ++it)
    used.insert((*it)[1]);
  ASSERT_FALSE(used.empty()) << "the script reads none of its constants";
  for (const std::string &name : used)
    EXPECT_TRUE(defined.count(name))
        << "the script reads FGP." << name << ", which it does not define";
}

}  // namespace
