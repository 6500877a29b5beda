// Finding windows on the test display by their title, from any X connection.
#pragma once

#include <vector>

struct _XDisplay;  // Xlib's Display

// The top-level window titled `title`, or 0.  With mustBeViewable only a
// mapped (shown) window counts; windows listed in `skip` never do.
unsigned long findTopLevelWindow(_XDisplay *display, const char *title, bool mustBeViewable,
                                 const std::vector<unsigned long> &skip = {});
