// Preloaded into the real program (LD_PRELOAD) by the soak test, to read its
// memory at chosen moments.  Each SIGUSR1 the program receives makes a thread
// of this library hand the C library's free heap pages back to the system
// (malloc_trim) and then write one line to the file named by HEAP_PROBE_FILE:
//
//   <reading number> <bytes in use> <bytes free in the heap> <bytes mapped>
//
// Trimming first makes the program's resident memory what it holds, rather
// than the highest it ever held: freed blocks of the driver's window-sized
// buffers (up to 16 MB each at 2000 x 2000) otherwise stay resident in the
// middle of the heap, and how many of them do depends on the order in which
// the driver's threads freed them.  A leak is memory in use, which no trim
// gives back.
//
// The line is written to a temporary file that is then renamed, so that a
// reader never sees half of it.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace {

void *answerReadings(void *) {
  const char *path = getenv("HEAP_PROBE_FILE");
  if (!path || !*path) return nullptr;
  const std::string partial = std::string(path) + ".partial";
  sigset_t probe;
  sigemptyset(&probe);
  sigaddset(&probe, SIGUSR1);
  for (long reading = 1;; reading++) {
    int signal = 0;
    if (sigwait(&probe, &signal) != 0) return nullptr;
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    FILE *file = fopen(partial.c_str(), "w");
    if (!file) continue;
    fprintf(file, "%ld %zu %zu %zu\n", reading, heap.uordblks, heap.fordblks, heap.hblkhd);
    fclose(file);
    rename(partial.c_str(), path);
  }
}

// Runs before the program's main: SIGUSR1 is blocked here, in the main
// thread, so that every thread started later (GLUT's, the driver's) inherits
// the block and the signal reaches only the thread that waits for it.
__attribute__((constructor)) void startHeapProbe() {
  sigset_t probe;
  sigemptyset(&probe);
  sigaddset(&probe, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &probe, nullptr);
  pthread_t thread;
  if (pthread_create(&thread, nullptr, answerReadings, nullptr) == 0) pthread_detach(thread);
}

}  // namespace
