// Linked into every executable of a sanitizer build, and only there
// (cmake/Sanitizers.cmake): the program, the tests and the benchmarks.

// The sanitizers' run-time options, built into each executable so that it
// runs with them however it is started: by ctest, by hand, under apitrace or
// as a child of a test.  Options in ASAN_OPTIONS, LSAN_OPTIONS and
// UBSAN_OPTIONS are read after these and win.
#define SPHERES_DEFAULT_OPTIONS(function, options)                                     \
  extern "C" __attribute__((visibility("default"), used)) const char *function(void) { \
    return options;                                                                    \
  }
SPHERES_DEFAULT_OPTIONS(__asan_default_options, SPHERES_ASAN_OPTIONS)
SPHERES_DEFAULT_OPTIONS(__lsan_default_options, SPHERES_LSAN_OPTIONS)
SPHERES_DEFAULT_OPTIONS(__ubsan_default_options, SPHERES_UBSAN_OPTIONS)

// The leak checker runs when the process ends, after GLUT has closed its X
// display.  By then the OpenGL vendor library has unloaded the Mesa driver
// (swrast_dri.so, with llvmpipe and LLVM inside), so whatever the driver still
// held would be reported from an "<unknown module>" that no suppression can
// name.  Keeping every library loaded to the end lets each report show the
// library it came from, and lets tests/sanitizer/lsan.supp suppress the
// driver's own allocations by name while the program's stay checked.
extern "C" __attribute__((visibility("default"))) int dlclose(void *handle) {
  (void)handle;
  return 0;  // success, as the real dlclose reports it; the library stays
}
