# Sanitizer build of the program and the tests: AddressSanitizer (with its
# leak checker) and UndefinedBehaviorSanitizer, with frame pointers kept so
# that reports show whole stacks.  Turned on with -DSPHERES_SANITIZE=ON
# (scripts/test-sanitized.sh builds and tests it in build-sanitize/); the flags
# apply to every target defined after this file is included: the libraries,
# the program, the tests and the benchmarks.
#
# Mesa, LLVM (inside llvmpipe) and the X libraries are not built with the
# sanitizers, but their allocations go through the sanitizers' malloc and are
# seen by the leak checker.  What they keep at exit, and only that, is
# suppressed by tests/sanitizer/lsan.supp; tests/sanitizer/ubsan.supp is the
# place for undefined behaviour reported from inside those libraries.  Every
# report ends the process with a non-zero status, so a test whose program
# misbehaves fails even when its own checks pass.
option(SPHERES_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(SPHERES_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)

  get_filename_component(sanitizer_dir ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizer ABSOLUTE)
  # verify_asan_link_order=0: apitrace preloads its tracer ahead of the
  # sanitizer run-time when the call-stream tests record the program.
  set(SPHERES_ASAN_OPTIONS
      "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:verify_asan_link_order=0")
  set(SPHERES_LSAN_OPTIONS "suppressions=${sanitizer_dir}/lsan.supp:print_suppressions=1")
  set(SPHERES_UBSAN_OPTIONS
      "suppressions=${sanitizer_dir}/ubsan.supp:print_stacktrace=1:halt_on_error=1")

  # Built into every executable (sanitizer_runtime.cpp): these options, and
  # libraries kept loaded until the leak check so that its reports name them.
  # Executables only: the installed toolkit library must not carry it.  dlclose
  # is exported so that the libraries loaded at run time find it too.
  add_library(spheres_sanitizer_runtime OBJECT ${sanitizer_dir}/sanitizer_runtime.cpp)
  target_compile_definitions(spheres_sanitizer_runtime PRIVATE
    SPHERES_ASAN_OPTIONS="${SPHERES_ASAN_OPTIONS}"
    SPHERES_LSAN_OPTIONS="${SPHERES_LSAN_OPTIONS}"
    SPHERES_UBSAN_OPTIONS="${SPHERES_UBSAN_OPTIONS}")
  target_link_options(spheres_sanitizer_runtime INTERFACE -Wl,--export-dynamic-symbol=dlclose)
  # Once every directory has defined its targets, each executable links it.
  function(spheres_link_sanitizer_runtime directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE spheres_sanitizer_runtime)
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
      spheres_link_sanitizer_runtime(${subdirectory})
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL spheres_link_sanitizer_runtime
                 ${CMAKE_SOURCE_DIR})

  # A command prefix for tests that run something built outside this project
  # (a script, another project's program) with the same options.
  set(SPHERES_TEST_LAUNCHER env "ASAN_OPTIONS=${SPHERES_ASAN_OPTIONS}"
      "LSAN_OPTIONS=${SPHERES_LSAN_OPTIONS}" "UBSAN_OPTIONS=${SPHERES_UBSAN_OPTIONS}")
endif()
