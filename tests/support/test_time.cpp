/*
 * Deadlines and pauses on the steady clock, and the time left of a test's limit, counted from when
 * the executable was loaded.
 */
#include "test_time.h"

#include <stdlib.h>

#include <algorithm>
#include <thread>

// Taken when the test executable is loaded, before any test runs.
static const Clock::time_point processStart = Clock::now();

Clock::time_point deadlineAfter(double seconds) {
  // Fractional seconds are converted to the clock's own ticks, so 0.25 is a quarter of a second.
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void pauseMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

long environmentNumber(const char *name, long fallback) {
  const char *text = getenv(name);
  if (!text || !*text) return fallback;
  char *end = nullptr;
  const long value = strtol(text, &end, 10);
  // The whole text must be a positive number: 30s, 0 and -5 all give the fallback.
  return (end && *end == '\0' && value > 0) ? value : fallback;
}

double secondsLeft(double margin, double fallbackLimit) {
  const double limit = (double)environmentNumber("SPHERES_TEST_TIMEOUT", (long)fallbackLimit);
  return limit - margin - secondsSince(processStart);
}

double waitWithinBudget(double seconds, double margin) {
  // Never negative: with 20 seconds left after the margin, a request for 30 gives 20, and once the
  // limit has passed it gives 0.
  return std::max(0.0, std::min(seconds, secondsLeft(margin)));
}
