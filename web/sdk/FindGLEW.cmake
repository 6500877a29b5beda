# find_package(GLEW) in the Spheres web SDK, with this directory on
# CMAKE_MODULE_PATH (ahead of CMake's own FindGLEW, which under emscripten's
# find roots would find emscripten's GLEW on WebGL): Debian's GLEW 2.2.0,
# static, on the SDK's OpenGL, as CMake's own FindGLEW names it:
#   GLEW::GLEW    lib/libGLEW.a, with include/ (GL/glew.h), on OpenGL::GL
#   GLEW::glew_s  the same (the static library is the only one)
#   GLEW_FOUND, GLEW_INCLUDE_DIR, GLEW_INCLUDE_DIRS, GLEW_LIBRARY,
#   GLEW_STATIC_LIBRARY, GLEW_LIBRARIES, GLEW_VERSION (and _MAJOR, _MINOR,
#   _MICRO)
# glew.h includes GL/glu.h, which lies in the same include/.
get_filename_component(_spheres_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
# The version the SDK was made with (scripts/web.sh writes it in).
set(GLEW_VERSION @GLEW_VERSION@)
string(REPLACE "." ";" _spheres_web_version "${GLEW_VERSION}")
foreach(_spheres_web_part IN ITEMS MAJOR MINOR MICRO)
  list(POP_FRONT _spheres_web_version GLEW_VERSION_${_spheres_web_part})
endforeach()

set(GLEW_INCLUDE_DIR GLEW_INCLUDE_DIR-NOTFOUND)
if(EXISTS "${_spheres_web_prefix}/include/GL/glew.h")
  set(GLEW_INCLUDE_DIR "${_spheres_web_prefix}/include")
endif()
set(GLEW_LIBRARY GLEW_LIBRARY-NOTFOUND)
if(EXISTS "${_spheres_web_prefix}/lib/libGLEW.a")
  set(GLEW_LIBRARY "${_spheres_web_prefix}/lib/libGLEW.a")
endif()
set(GLEW_STATIC_LIBRARY "${GLEW_LIBRARY}")

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GLEW REQUIRED_VARS GLEW_LIBRARY GLEW_INCLUDE_DIR
  VERSION_VAR GLEW_VERSION)

if(GLEW_FOUND)
  if(NOT TARGET OpenGL::GL)
    find_package(OpenGL QUIET)
  endif()
  foreach(_spheres_web_target IN ITEMS GLEW glew_s)
    if(NOT TARGET GLEW::${_spheres_web_target})
      add_library(GLEW::${_spheres_web_target} STATIC IMPORTED)
      set_target_properties(GLEW::${_spheres_web_target} PROPERTIES
        IMPORTED_LOCATION "${GLEW_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${GLEW_INCLUDE_DIR}")
      if(TARGET OpenGL::GL)
        set_target_properties(GLEW::${_spheres_web_target} PROPERTIES
          INTERFACE_LINK_LIBRARIES OpenGL::GL)
      endif()
    endif()
  endforeach()
  set(GLEW_INCLUDE_DIRS "${GLEW_INCLUDE_DIR}")
  set(GLEW_LIBRARIES GLEW::GLEW)
endif()
foreach(_spheres_web_variable IN ITEMS prefix version part target)
  unset(_spheres_web_${_spheres_web_variable})
endforeach()
