/*
 * Catches X errors per connection and finds top-level windows by title. Traps form a stack through
 * their outer links; the first trap installs recordXError as Xlib's error handler, and the last
 * one to end restores the handler that was there before. recordXError gives each error to the
 * innermost trap on the same Display, or to the earlier handler when no trap matches.
 */
#include "x_windows.h"

#include <string.h>

#include <algorithm>

#include <X11/Xlib.h>

// The live traps, innermost first, and the handler they replaced.
static XErrorTrap *innermost = nullptr;
// Saved only when the first trap is made.
static XErrorHandler before = nullptr;

static int recordXError(Display *display, XErrorEvent *event) {
  XErrorTrap *trap = XErrorTrap::on(display);
  // Errors on a connection that has no trap go to the handler that was there before, if there was
  // one.
  if (!trap) return before ? before(display, event) : 0;
  char text[256] = "";
  XGetErrorText(display, event->error_code, text, sizeof text);
  trap->record(std::string(text) + " in request " + std::to_string(event->request_code));
  return 0;
}

XErrorTrap::XErrorTrap(Display *display) : display(display), outer(innermost) {
  if (!innermost) before = XSetErrorHandler(recordXError);
  innermost = this;
}

XErrorTrap::~XErrorTrap() {
  // Errors still on their way belong to this trap: collect them first.
  if (display) XSync(display, False);
  // Unlinks this trap wherever it sits in the stack, so traps need not end in the reverse order of
  // their creation.
  for (XErrorTrap **link = &innermost; *link; link = &(*link)->outer)
    if (*link == this) {
      *link = outer;
      break;
    }
  if (!innermost) XSetErrorHandler(before);
}

XErrorTrap *XErrorTrap::on(Display *display) {
  for (XErrorTrap *trap = innermost; trap; trap = trap->outer)
    if (trap->display == display) return trap;
  return nullptr;
}

void XErrorTrap::record(const std::string &error) {
  count++;
  last = error;
}

// The sync brings in the errors for requests already sent, so that the count includes them.
int XErrorTrap::errors() {
  if (display) XSync(display, False);
  return count;
}

unsigned long findTopLevelWindow(Display *display, const char *title, bool mustBeViewable,
                                 const std::vector<unsigned long> &skip) {
  // A local trap records the errors of windows that vanish between the tree query and the later
  // requests, instead of passing them to an outer trap.
  XErrorTrap trap(display);
  Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; i++) {
    if (std::find(skip.begin(), skip.end(), children[i]) != skip.end()) continue;
    XWindowAttributes attributes;
    // When mustBeViewable is set, a window that is not viewable, or whose attributes cannot be
    // read, is skipped.
    if (mustBeViewable && !(XGetWindowAttributes(display, children[i], &attributes) &&
                            attributes.map_state == IsViewable))
      continue;
    char *name = nullptr;
    // A window destroyed meanwhile fails these requests, which then return 0.
    if (XFetchName(display, children[i], &name) && name && strcmp(name, title) == 0)
      found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}
