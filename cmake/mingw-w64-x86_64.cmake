# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (package
# mingw-w64):
#   cmake -S . -B build-windows/spheres \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH=<where a Windows freeglut is installed>
# scripts/windows.sh does this, with freeglut built from source.  The same
# file serves freeglut's own build and any demo built against the toolkit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_host x86_64-w64-mingw32)

# The POSIX thread model: its C++ library has std::thread and std::mutex,
# which GoogleTest needs (the win32 model's has neither).
set(CMAKE_C_COMPILER ${mingw_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_host}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_host}-windres)

# Libraries, headers and CMake packages come from the MinGW-w64 sysroot and
# from the prefixes named in CMAKE_PREFIX_PATH (a prefix that is itself a
# root is searched as it is), never from the Linux system, whose libglut.a
# FindGLUT would otherwise take; programs (the build's own tools) come from
# the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_host} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Executables link GCC's support library, the C++ library and winpthread
# statically, so that they import nothing but DLLs that come with Windows
# (msvcrt.dll is the C run-time) and run from any directory.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test executables run under Wine when it is there (ctest, try_run).
find_program(mingw_wine NAMES wine64 wine)
if(mingw_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${mingw_wine})
endif()
