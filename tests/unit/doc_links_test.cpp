// The links between the project's pages: every relative link of README.md,
// CONTRIBUTING.md and the Markdown files of docs/ names a file that exists,
// and an anchor in it names a heading that the page has, as GitHub makes
// heading anchors.  A link into build/ names what a build of this tree makes:
// it is looked for in the build this test belongs to.  The reference manual's
// main page links the toolkit's guide, on the project's pages, and every page
// of the repository it links exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

static const fs::path sourceDir = SPHERES_SOURCE_DIR;
static const fs::path buildDir = SPHERES_BUILD_DIR;
static const fs::path manualIndex = SPHERES_MANUAL_INDEX;

std::string fileText(const fs::path &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> textLines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

// ---------------------------------------------------------------------------
// Markdown, as far as links and headings need it

size_t indentOf(const std::string &line) {
  size_t columns = 0;
  for (char c : line) {
    if (c == ' ')
      columns++;
    else if (c == '\t')
      columns += 4 - columns % 4;
    else
      break;
  }
  return columns;
}

bool isBlank(const std::string &line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

bool isListItem(const std::string &line) {
  static const std::regex item(R"(^ {0,3}([-*+]|[0-9]+[.)])( |$).*)");
  return std::regex_match(line, item);
}

// The fence that opens or closes a fenced code block (``` or ~~~, three or
// more), or an empty string.
std::string fenceOf(const std::string &line) {
  static const std::regex fence(R"(^ {0,3}(`{3,}|~{3,}).*)");
  std::smatch match;
  return std::regex_match(line, match, fence) ? match[1].str() : "";
}

// The lines of a page that are text, not code: fenced and indented code
// blocks become blank lines, so that a link shown as code is no link and the
// line numbers stay the page's.
std::vector<std::string> proseLines(const std::string &text) {
  std::vector<std::string> lines = textLines(text);
  std::string openFence;
  bool afterBlank = true, inList = false, inIndentedCode = false;
  for (std::string &line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!openFence.empty()) {
      const std::string fence = fenceOf(line);
      if (!fence.empty() && fence[0] == openFence[0] && fence.size() >= openFence.size() &&
          line.find_first_not_of(" \t", line.find(fence) + fence.size()) == std::string::npos)
        openFence.clear();
      line.clear();
      continue;
    }
    if (!fenceOf(line).empty()) {
      openFence = fenceOf(line);
      line.clear();
      continue;
    }
    if (isBlank(line)) {
      afterBlank = true;
      line.clear();
      continue;
    }
    // Indented four columns after a blank line, outside a list, a line is code
    // (in a list it continues the item).
    if (indentOf(line) >= 4 && (inIndentedCode || (afterBlank && !inList))) {
      inIndentedCode = true;
      line.clear();
      continue;
    }
    inIndentedCode = false;
    if (isListItem(line))
      inList = true;
    else if (afterBlank && indentOf(line) == 0)
      inList = false;
    afterBlank = false;
  }
  return lines;
}

// A text with its code spans (`...`, ``...``) taken out, their places kept
// as spaces so that positions stay where they were.
std::string withoutCodeSpans(const std::string &text) {
  std::string result = text;
  size_t at = 0;
  while ((at = result.find('`', at)) != std::string::npos) {
    const size_t runEnd = result.find_first_not_of('`', at);
    if (runEnd == std::string::npos) break;
    const std::string run = result.substr(at, runEnd - at);
    size_t close = runEnd;
    while ((close = result.find(run, close)) != std::string::npos &&
           close + run.size() < result.size() && result[close + run.size()] == '`')
      close = result.find_first_not_of('`', close);
    // Without a closing run in the same paragraph the backticks are plain text.
    if (close == std::string::npos || result.find("\n\n", runEnd) < close) {
      at = runEnd;
      continue;
    }
    std::fill(result.begin() + at, result.begin() + close + run.size(), ' ');
    at = close + run.size();
  }
  return result;
}

struct Link {
  int line;            // where the link is, counted from 1
  std::string target;  // as written: path, #anchor or both
};

// The destination that starts at `at`, just after "](": up to the closing
// parenthesis (balanced ones may be inside), without a title.
std::string destinationAt(const std::string &text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) at++;
  if (at < text.size() && text[at] == '<') {
    const size_t close = text.find('>', at);
    return close == std::string::npos ? "" : text.substr(at + 1, close - at - 1);
  }
  int depth = 0;
  size_t end = at;
  for (; end < text.size(); end++) {
    const char c = text[end];
    if (c == '(') depth++;
    if (c == ')' && depth-- == 0) break;
    if (c == ' ' || c == '\n') break;  // a title follows
  }
  return text.substr(at, end - at);
}

// Every link of a page: inline links and images, reference definitions and
// the href and src of HTML tags, outside code.
std::vector<Link> pageLinks(const std::string &text) {
  const std::vector<std::string> lines = proseLines(text);
  std::string prose;
  std::vector<size_t> lineStarts;
  for (const std::string &line : lines) {
    lineStarts.push_back(prose.size());
    prose += line + '\n';
  }
  prose = withoutCodeSpans(prose);
  auto lineAt = [&](size_t position) {
    return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), position) -
               lineStarts.begin());
  };
  std::vector<Link> links;
  for (size_t at = prose.find("]("); at != std::string::npos; at = prose.find("](", at + 2))
    links.push_back({lineAt(at), destinationAt(prose, at + 2)});
  static const std::regex definition(R"((^|\n) {0,3}\[[^\]\n]+\]: *<?([^\s>]+))");
  static const std::regex html(R"(<[A-Za-z][^>]*\s(?:href|src)\s*=\s*"([^"]*)\")");
  for (auto match = std::sregex_iterator(prose.begin(), prose.end(), definition);
       match != std::sregex_iterator(); ++match)
    links.push_back({lineAt(match->position(2)), (*match)[2].str()});
  for (auto match = std::sregex_iterator(prose.begin(), prose.end(), html);
       match != std::sregex_iterator(); ++match)
    links.push_back({lineAt(match->position(1)), (*match)[1].str()});
  std::sort(links.begin(), links.end(),
            [](const Link &a, const Link &b) { return a.line < b.line; });
  return links;
}

// The code points a heading anchor keeps besides ASCII letters and digits:
// the letters of the Latin, Greek and Cyrillic blocks, with the capitals of
// Latin-1, Greek and basic Cyrillic lowercased (those of Latin Extended are
// kept as they are: no heading here has one).  Every other character outside
// ASCII (arrows, dashes, ×, −, …, spaces that do not break) is punctuation or
// a symbol, which an anchor drops.
struct LetterRange {
  char32_t first, last;
  int toLower;  // added to a capital of the range
};
static const LetterRange letterRanges[] = {
    {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x00DF, 0x00F6, 0},    {0x00F8, 0x024F, 0},
    {0x0386, 0x0386, 0x26}, {0x0388, 0x038A, 0x25}, {0x038C, 0x038C, 0x40}, {0x038E, 0x038F, 0x3F},
    {0x0390, 0x0390, 0},    {0x0391, 0x03A1, 0x20}, {0x03A3, 0x03AB, 0x20}, {0x03AC, 0x03FF, 0},
    {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20}, {0x0430, 0x04FF, 0},
};

void appendUtf8(std::string &text, char32_t c) {
  if (c < 0x80) {
    text += char(c);
  } else if (c < 0x800) {
    text += char(0xC0 | (c >> 6));
    text += char(0x80 | (c & 0x3F));
  } else {
    text += char(0xE0 | (c >> 12));
    text += char(0x80 | ((c >> 6) & 0x3F));
    text += char(0x80 | (c & 0x3F));
  }
}

// The anchor GitHub gives a heading of this text, before a repeated anchor
// is numbered: the text as shown (a link as its text, tags left out),
// lowercased, each space a hyphen, punctuation and symbols dropped; letters,
// digits, '_' and '-' stay.  Backticks and asterisks go as punctuation; an
// underscore stays, so a heading emphasised with underscores would not read
// as GitHub shows it (none here is).
std::string headingAnchor(const std::string &heading) {
  static const std::regex linkSyntax(R"(!?\[([^\]]*)\]\([^)]*\))"), tag(R"(<[^>]*>)");
  std::string shown = std::regex_replace(heading, linkSyntax, "$1");
  shown = std::regex_replace(shown, tag, "");
  const size_t first = shown.find_first_not_of(" \t"), last = shown.find_last_not_of(" \t");
  shown = first == std::string::npos ? "" : shown.substr(first, last - first + 1);
  std::string anchor;
  for (size_t at = 0; at < shown.size();) {
    const unsigned char byte = shown[at];
    if (byte < 0x80) {
      at++;
      if (std::isalnum(byte) || byte == '_' || byte == '-')
        anchor += char(std::tolower(byte));
      else if (byte == ' ')
        anchor += '-';
      continue;
    }
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    char32_t c = byte & (0xFF >> (length + 1));
    for (int i = 1; i < length && at + i < shown.size(); i++) c = (c << 6) | (shown[at + i] & 0x3F);
    at += length;
    for (const LetterRange &range : letterRanges)
      if (c >= range.first && c <= range.last) {
        appendUtf8(anchor, c + range.toLower);
        break;
      }
  }
  return anchor;
}

// The anchors of a page's headings (ATX "# ..." and setext, underlined),
// in order; a repeated one is numbered, "-1", "-2", as GitHub does.
std::vector<std::string> pageAnchors(const std::string &text) {
  static const std::regex atx(R"(^ {0,3}#{1,6}(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$)"),
      underline(R"(^ {0,3}(=+|-+)[ \t]*$)");
  const std::vector<std::string> lines = proseLines(text);
  std::vector<std::string> anchors;
  std::map<std::string, int> repeats;  // of each anchor given so far
  for (size_t i = 0; i < lines.size(); i++) {
    std::smatch match;
    std::string heading;
    if (std::regex_match(lines[i], match, atx))
      heading = match[1].str();
    else if (i > 0 && !isBlank(lines[i - 1]) && lines[i - 1][0] != '|' &&
             !isListItem(lines[i - 1]) && std::regex_match(lines[i], underline) &&
             (i < 2 || isBlank(lines[i - 2])))
      heading = lines[i - 1];
    else
      continue;
    const std::string base = headingAnchor(heading);
    std::string anchor = base;
    while (repeats.count(anchor)) anchor = base + "-" + std::to_string(++repeats[base]);
    repeats[anchor] = 0;
    anchors.push_back(anchor);
  }
  return anchors;
}

// ---------------------------------------------------------------------------
// Where a link leads

std::string percentDecoded(const std::string &text) {
  std::string decoded;
  for (size_t at = 0; at < text.size(); at++) {
    if (text[at] == '%' && at + 2 < text.size() && std::isxdigit((unsigned char)text[at + 1]) &&
        std::isxdigit((unsigned char)text[at + 2])) {
      decoded += char(std::stoi(text.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

bool isAbsolute(const std::string &target) {
  static const std::regex scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:.*)");
  return std::regex_match(target, scheme) || target.rfind("//", 0) == 0;
}

// A path of the source tree, or of this build where it lies under build/.
fs::path inTree(const fs::path &path) {
  const fs::path relative = path.lexically_relative(sourceDir);
  if (!relative.empty() && *relative.begin() == "build")
    return buildDir / relative.lexically_relative("build");
  return path;
}

// What is wrong with a link of the page `from` (a path in the source tree),
// or an empty string when it holds.
std::string brokenLink(const fs::path &from, const std::string &target) {
  const size_t hash = target.find('#');
  std::string path = percentDecoded(target.substr(0, std::min(hash, target.find('?'))));
  const std::string anchor =
      hash == std::string::npos ? "" : percentDecoded(target.substr(hash + 1));
  fs::path file = from;
  if (!path.empty())
    file = (path[0] == '/' ? sourceDir / path.substr(1) : from.parent_path() / path)
               .lexically_normal();
  const fs::path onDisk = inTree(file);
  if (!fs::exists(onDisk)) return "no file " + onDisk.string();
  if (anchor.empty() || file.extension() != ".md") return "";
  const std::vector<std::string> anchors = pageAnchors(fileText(onDisk));
  if (std::find(anchors.begin(), anchors.end(), anchor) == anchors.end())
    return "no heading of " + file.lexically_relative(sourceDir).string() + " has the anchor #" +
           anchor;
  return "";
}

std::vector<fs::path> projectPages() {
  std::vector<fs::path> pages = {sourceDir / "README.md", sourceDir / "CONTRIBUTING.md"};
  std::vector<fs::path> guides;
  for (const fs::directory_entry &entry : fs::directory_iterator(sourceDir / "docs"))
    if (entry.path().extension() == ".md") guides.push_back(entry.path());
  std::sort(guides.begin(), guides.end());
  pages.insert(pages.end(), guides.begin(), guides.end());
  return pages;
}

// ---------------------------------------------------------------------------
// The anchor rule and the link reader, on cases worked out by hand

struct AnchorCase {
  const char *heading;
  const char *anchor;
};

TEST(DocLinks, HeadingAnchorsAreGitHubs) {
  static const AnchorCase cases[] = {
      {"Run it, test it", "run-it-test-it"},
      {"Its ABI", "its-abi"},
      {"The `viewer.h` header", "the-viewerh-header"},
      {"add_subdirectory or FetchContent", "add_subdirectory-or-fetchcontent"},
      {"What has been run, and what not", "what-has-been-run-and-what-not"},
      {"Where the frame's time goes", "where-the-frames-time-goes"},
      {"The labels' cost, and the whole program against a labelless program",
       "the-labels-cost-and-the-whole-program-against-a-labelless-program"},
      {"n = 3 \xE2\x80\xA6 200 \xC3\x97 2", "n--3--200--2"},               // "n = 3 … 200 × 2"
      {"Caf\xC3\xA9 \xC3\x89t\xC3\xA9", "caf\xC3\xA9-\xC3\xA9t\xC3\xA9"},  // "Café Été"
      {"See [the guide](docs/toolkit.md) first", "see-the-guide-first"},
      {"  **Bold** and *emphasis*  ", "bold-and-emphasis"},
      {"C++17 / OpenGL 1.1", "c17--opengl-11"},
  };
  for (const AnchorCase &c : cases) EXPECT_EQ(headingAnchor(c.heading), c.anchor) << c.heading;
}

TEST(DocLinks, RepeatedHeadingsAreNumbered) {
  const std::string page =
      "# Tests\n\n## Tests\n\nText\n\n### Tests ###\n\nSetext\n======\n\n```\n# not a "
      "heading\n```\n";
  const std::vector<std::string> expected = {"tests", "tests-1", "tests-2", "setext"};
  EXPECT_EQ(pageAnchors(page), expected);
}

TEST(DocLinks, LinksAreReadOutsideCode) {
  const std::string page =
      "# Page\n"                                                     // 1
      "\n"                                                           // 2
      "A [link](docs/a.md#b) and ![an image](pic.png \"title\").\n"  // 3
      "Code `[not](a link)` and ``[nor](this)``, then [x](<y z.md>).\n"
      "\n"                                                                      // 5
      "    [indented](code.md)\n"                                               // 6
      "\n"                                                                      // 7
      "- a list item\n"                                                         // 8
      "\n"                                                                      // 9
      "    [continued](item.md)\n"                                              // 10
      "\n"                                                                      // 11
      "```md\n"                                                                 // 12
      "[fenced](code.md)\n"                                                     // 13
      "```\n"                                                                   // 14
      "| cell | [in a table](t.md) (with a remark) |\n"                         // 15
      "[ref]: defined.md\n"                                                     // 16
      "<a href=\"html.md#h\">tag</a> [paren](f(1).md) [w](https://x.org/a)\n";  // 17
  std::vector<std::pair<int, std::string>> found;
  for (const Link &link : pageLinks(page)) found.push_back({link.line, link.target});
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "docs/a.md#b"}, {3, "pic.png"},  {4, "y z.md"},           {10, "item.md"},  {15, "t.md"},
      {16, "defined.md"}, {17, "f(1).md"}, {17, "https://x.org/a"}, {17, "html.md#h"}};
  auto sorted = [](std::vector<std::pair<int, std::string>> links) {
    std::sort(links.begin(), links.end());
    return links;
  };
  EXPECT_EQ(sorted(found), sorted(expected));
}

// ---------------------------------------------------------------------------
// The project's pages

TEST(DocLinks, EveryRelativeLinkHolds) {
  int checked = 0;
  for (const fs::path &page : projectPages()) {
    const std::string name = page.lexically_relative(sourceDir).string();
    for (const Link &link : pageLinks(fileText(page))) {
      if (isAbsolute(link.target)) continue;
      checked++;
      const std::string broken = brokenLink(page, link.target);
      EXPECT_EQ(broken, "") << name << ":" << link.line << ": (" << link.target << ")";
    }
  }
  RecordProperty("relative_links", checked);
  EXPECT_GT(checked, 0) << "no relative link found in README.md, CONTRIBUTING.md or docs/";
}

TEST(DocLinks, ManualLinksTheToolkitGuide) {
  ASSERT_TRUE(fs::exists(manualIndex)) << manualIndex << " is made by the build";
  static const std::regex href(R"(href="([^"]*)\")");
  static const std::string repositoryPage = "/blob/main/";
  const std::string index = fileText(manualIndex);
  bool linksGuide = false;
  for (auto match = std::sregex_iterator(index.begin(), index.end(), href);
       match != std::sregex_iterator(); ++match) {
    const std::string url = (*match)[1].str();
    const size_t at = url.find(repositoryPage);
    if (!isAbsolute(url) || at == std::string::npos) continue;
    const std::string target = url.substr(at + repositoryPage.size());
    if (target.rfind("docs/toolkit.md", 0) == 0) linksGuide = true;
    EXPECT_EQ(brokenLink(sourceDir / "README.md", target), "") << manualIndex << ": " << url;
  }
  EXPECT_TRUE(linksGuide) << manualIndex << " has no link to docs/toolkit.md";
}

}  // namespace
