// Finding windows on the test display by their title, from any X connection,
// and asking about windows that may be gone by the time the server answers.
#pragma once

#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

// The top-level window titled `title`, or 0.  With mustBeViewable only a
// mapped (shown) window counts; windows listed in `skip` never do.  A window
// destroyed while it is being looked at is skipped.
unsigned long findTopLevelWindow(_XDisplay *display, const char *title, bool mustBeViewable,
                                 const std::vector<unsigned long> &skip = {});

// While it lives, X errors caused by requests on its display are recorded
// here instead of ending the process, which is what Xlib's default handler
// does: another program's window (its menu, or the whole program once it has
// quit) can be destroyed between any two requests about it.  Errors on other
// connections go to the handler that was there before.  Traps may nest and
// end in any order.
class XErrorTrap {
 public:
  explicit XErrorTrap(_XDisplay *display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap &) = delete;
  XErrorTrap &operator=(const XErrorTrap &) = delete;

  // The errors so far, after a round trip: every request sent before the
  // call has been answered.
  int errors();
  // The last error, e.g. "BadWindow (invalid Window parameter) in request 40",
  // or "" when there was none.
  const std::string &lastError() const { return last; }

  // The innermost live trap on this display, or nullptr; its handler's use.
  static XErrorTrap *on(_XDisplay *display);
  void record(const std::string &error);

 private:
  _XDisplay *display;
  XErrorTrap *outer;  // the trap set before this one, still alive
  int count = 0;
  std::string last;
};
