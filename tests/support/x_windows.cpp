#include "x_windows.h"

#include <string.h>

#include <algorithm>

#include <X11/Xlib.h>

unsigned long findTopLevelWindow(Display *display, const char *title, bool mustBeViewable,
                                 const std::vector<unsigned long> &skip) {
  Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; i++) {
    if (std::find(skip.begin(), skip.end(), children[i]) != skip.end()) continue;
    XWindowAttributes attributes;
    if (mustBeViewable && !(XGetWindowAttributes(display, children[i], &attributes) &&
                            attributes.map_state == IsViewable))
      continue;
    char *name = nullptr;
    if (XFetchName(display, children[i], &name) && name && strcmp(name, title) == 0)
      found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}
