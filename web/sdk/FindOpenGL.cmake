# find_package(OpenGL) in the Spheres web SDK, with this directory on
# CMAKE_MODULE_PATH (ahead of emscripten's own FindOpenGL, which names its
# WebGL and no target): Mesa's OpenGL (OSMesa on softpipe) and GLU, built for
# WebAssembly, as CMake's own FindOpenGL names them:
#   OpenGL::GL      lib/libOSMesa.a, with include/ (GL/gl.h, GL/glext.h, GL/osmesa.h)
#   OpenGL::GLU     lib/libGLU.a (GL/glu.h), on OpenGL::GL
#   OpenGL::OpenGL  the same as OpenGL::GL, for the component OpenGL
#   OPENGL_FOUND, OPENGL_GLU_FOUND, OPENGL_INCLUDE_DIR, OPENGL_gl_LIBRARY,
#   OPENGL_glu_LIBRARY, OPENGL_LIBRARIES (GL and GLU)
# The components GLX and EGL are not found: the web has neither.  The files
# are found where the SDK is, whatever the find roots.
get_filename_component(_spheres_web_opengl_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

set(OPENGL_INCLUDE_DIR OPENGL_INCLUDE_DIR-NOTFOUND)
if(EXISTS "${_spheres_web_opengl_prefix}/include/GL/gl.h")
  set(OPENGL_INCLUDE_DIR "${_spheres_web_opengl_prefix}/include")
endif()
foreach(_spheres_web_opengl_library IN ITEMS gl:OSMesa glu:GLU)
  string(REPLACE ":" ";" _spheres_web_opengl_library "${_spheres_web_opengl_library}")
  list(GET _spheres_web_opengl_library 0 _spheres_web_opengl_variable)
  list(GET _spheres_web_opengl_library 1 _spheres_web_opengl_file)
  set(OPENGL_${_spheres_web_opengl_variable}_LIBRARY OPENGL_${_spheres_web_opengl_variable}_LIBRARY-NOTFOUND)
  if(EXISTS "${_spheres_web_opengl_prefix}/lib/lib${_spheres_web_opengl_file}.a")
    set(OPENGL_${_spheres_web_opengl_variable}_LIBRARY "${_spheres_web_opengl_prefix}/lib/lib${_spheres_web_opengl_file}.a")
  endif()
endforeach()

set(OPENGL_GLU_FOUND FALSE)
if(OPENGL_glu_LIBRARY AND EXISTS "${_spheres_web_opengl_prefix}/include/GL/glu.h")
  set(OPENGL_GLU_FOUND TRUE)
endif()
set(OpenGL_OpenGL_FOUND FALSE)
if(OPENGL_gl_LIBRARY AND OPENGL_INCLUDE_DIR)
  set(OpenGL_OpenGL_FOUND TRUE)
endif()
set(OpenGL_GLX_FOUND FALSE)
set(OpenGL_EGL_FOUND FALSE)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenGL REQUIRED_VARS OPENGL_gl_LIBRARY OPENGL_INCLUDE_DIR
  HANDLE_COMPONENTS)

if(OpenGL_FOUND)
  set(OPENGL_LIBRARIES "${OPENGL_gl_LIBRARY}")
  if(NOT TARGET OpenGL::GL)
    add_library(OpenGL::GL STATIC IMPORTED)
    set_target_properties(OpenGL::GL PROPERTIES IMPORTED_LOCATION "${OPENGL_gl_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${OPENGL_INCLUDE_DIR}")
  endif()
  if(NOT TARGET OpenGL::OpenGL)
    add_library(OpenGL::OpenGL INTERFACE IMPORTED)
    set_target_properties(OpenGL::OpenGL PROPERTIES INTERFACE_LINK_LIBRARIES OpenGL::GL)
  endif()
  if(OPENGL_GLU_FOUND)
    list(PREPEND OPENGL_LIBRARIES "${OPENGL_glu_LIBRARY}")
    if(NOT TARGET OpenGL::GLU)
      add_library(OpenGL::GLU STATIC IMPORTED)
      set_target_properties(OpenGL::GLU PROPERTIES IMPORTED_LOCATION "${OPENGL_glu_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${OPENGL_INCLUDE_DIR}" INTERFACE_LINK_LIBRARIES OpenGL::GL)
    endif()
  endif()
endif()
foreach(_spheres_web_opengl_variable IN ITEMS prefix library variable file)
  unset(_spheres_web_opengl_${_spheres_web_opengl_variable})
endforeach()
