# OpenGL for the web build (scripts/web.sh puts this directory first on
# CMAKE_MODULE_PATH): Mesa built for WebAssembly, named by the cache entries
# OPENGL_gl_LIBRARY (libOSMesa.a) and OPENGL_INCLUDE_DIR, as the target
# OpenGL::GL.  emscripten's own FindOpenGL names its WebGL and no target.
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenGL REQUIRED_VARS OPENGL_gl_LIBRARY OPENGL_INCLUDE_DIR)
if(OpenGL_FOUND AND NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL STATIC IMPORTED)
  set_target_properties(OpenGL::GL PROPERTIES IMPORTED_LOCATION "${OPENGL_gl_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${OPENGL_INCLUDE_DIR}")
endif()
