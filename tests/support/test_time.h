// Time in the tests: one clock, deadlines, pauses, and the share of the time
// limit that CTest gives a test which is still left.
#pragma once

#include <chrono>

typedef std::chrono::steady_clock Clock;

Clock::time_point deadlineAfter(double seconds);
double secondsSince(Clock::time_point start);
void pauseMilliseconds(int milliseconds);

// A whole positive number from the environment, or the fallback when the
// variable is unset, empty or not such a number.
long environmentNumber(const char *name, long fallback);

// The seconds this test process has left before CTest stops it, less a margin
// for reporting: its TIMEOUT, which tests/CMakeLists.txt hands every test in
// SPHERES_TEST_TIMEOUT, counted from the start of the process.  A process run
// by hand, without the variable, has the fallback limit.
double secondsLeft(double margin, double fallbackLimit = 60.0);

// The shorter of `seconds` and secondsLeft(margin): how long a wait may last
// and still leave the test the time to say why it failed.
double waitWithinBudget(double seconds, double margin = 10.0);
