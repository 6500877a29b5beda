# find_package(GLUT) in the Spheres web SDK, with this directory on
# CMAKE_MODULE_PATH: freeglut with its browser platform layer, static, as
# CMake's own FindGLUT names it:
#   GLUT::GLUT  lib/libfreeglut.a, with include/ (GL/glut.h, GL/freeglut*.h),
#               on OpenGL::GL, and the link options every page needs: the
#               JavaScript library lib/spheres-web/freeglut_browser.js, the
#               page template lib/spheres-web/page.html and the page's
#               settings, the memory's first size GLUT_WEB_INITIAL_MEMORY
#               (64 MiB unless set).  A program built as a page takes the suffix .html
#               (CMAKE_EXECUTABLE_SUFFIX_C, or _CXX).
#   GLUT::Loop  lib/libfreeglut-loop.a, the same GLUT for a program that runs
#               the loop itself (glutMainLoopEvent in a loop of its own, code
#               after glutMainLoop), with emscripten's Asyncify
#   GLUT_LOOP   ON: GLUT::GLUT is GLUT::Loop, for a whole program on it
#               without a change to its CMakeLists.txt (-DGLUT_LOOP=ON)
#   GLUT_FOUND, GLUT_INCLUDE_DIR, GLUT_INCLUDE_DIRS, GLUT_glut_LIBRARY,
#   GLUT_LIBRARIES (GLUT::GLUT, options and all)
# freeglut's headers include GL/glu.h: find_package(OpenGL) gives
# OpenGL::GLU for a program that calls it.
get_filename_component(_spheres_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
# The page's memory grows from this first size, which must hold the
# program's static data and stack (emcc's own default is 16 MiB).
set(GLUT_WEB_INITIAL_MEMORY @INITIAL_MEMORY@ CACHE STRING
    "The first size of a page's memory in bytes, a multiple of 65536")
# spheres_web_page_files(TARGET PATH...): the files that go with a page.
include("${CMAKE_CURRENT_LIST_DIR}/SpheresWebPage.cmake")

set(GLUT_INCLUDE_DIR GLUT_INCLUDE_DIR-NOTFOUND)
if(EXISTS "${_spheres_web_prefix}/include/GL/glut.h")
  set(GLUT_INCLUDE_DIR "${_spheres_web_prefix}/include")
endif()
set(GLUT_glut_LIBRARY GLUT_glut_LIBRARY-NOTFOUND)
if(EXISTS "${_spheres_web_prefix}/lib/libfreeglut.a")
  set(GLUT_glut_LIBRARY "${_spheres_web_prefix}/lib/libfreeglut.a")
endif()
set(_spheres_web_page "${_spheres_web_prefix}/lib/spheres-web")
set(GLUT_browser_FILES GLUT_browser_FILES-NOTFOUND)
if(EXISTS "${_spheres_web_page}/freeglut_browser.js" AND EXISTS "${_spheres_web_page}/page.html")
  set(GLUT_browser_FILES "${_spheres_web_page}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GLUT
  REQUIRED_VARS GLUT_glut_LIBRARY GLUT_INCLUDE_DIR GLUT_browser_FILES)

if(GLUT_FOUND)
  if(NOT TARGET OpenGL::GL)
    find_package(OpenGL QUIET)
  endif()
  option(GLUT_LOOP "GLUT::GLUT runs its loop in the program (Asyncify), as GLUT::Loop does" OFF)
  # An imported GLUT target on the library LIBRARY, linked as a page with
  # the browser layer's script and template and the further OPTIONS.
  function(_spheres_web_glut_target target library)
    if(TARGET ${target})
      return()
    endif()
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION "${library}"
      INTERFACE_INCLUDE_DIRECTORIES "${GLUT_INCLUDE_DIR}"
      INTERFACE_LINK_OPTIONS
        "SHELL:--js-library ${_spheres_web_page}/freeglut_browser.js;SHELL:--shell-file ${_spheres_web_page}/page.html;@PAGE_SETTINGS@${ARGN}")
    if(TARGET OpenGL::GL)
      set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES OpenGL::GL)
    endif()
  endfunction()
  set(_spheres_web_loop "${_spheres_web_prefix}/lib/libfreeglut-loop.a")
  set(_spheres_web_loop_options ";-sASYNCIFY;-sASYNCIFY_IMPORTS=fgPageWait")
  if(GLUT_LOOP)
    set(GLUT_glut_LIBRARY "${_spheres_web_loop}")
    _spheres_web_glut_target(GLUT::GLUT "${GLUT_glut_LIBRARY}" "${_spheres_web_loop_options}")
  else()
    _spheres_web_glut_target(GLUT::GLUT "${GLUT_glut_LIBRARY}")
  endif()
  if(EXISTS "${_spheres_web_loop}")
    _spheres_web_glut_target(GLUT::Loop "${_spheres_web_loop}" "${_spheres_web_loop_options}")
  endif()
  set(GLUT_INCLUDE_DIRS "${GLUT_INCLUDE_DIR}")
  set(GLUT_LIBRARIES GLUT::GLUT)
endif()
unset(_spheres_web_loop_options)
unset(_spheres_web_loop)
unset(_spheres_web_page)
unset(_spheres_web_prefix)
