# The Spheres viewer toolkit in the web SDK: find_package(SpheresViewer),
# under emcmake, gives SpheresViewer::viewer, the static toolkit, which brings
# the browser GLUT (GLUT::GLUT, with the link options a page needs) and
# Mesa's OpenGL (OpenGL::GL) with it.  Build the program as a page with
# -DCMAKE_EXECUTABLE_SUFFIX=.html: the page is made from the SDK's template.
get_filename_component(_spheres_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL STATIC IMPORTED)
  set_target_properties(OpenGL::GL PROPERTIES
    IMPORTED_LOCATION "${_spheres_web_prefix}/lib/libOSMesa.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_spheres_web_prefix}/include")
endif()
if(NOT TARGET GLUT::GLUT)
  add_library(GLUT::GLUT STATIC IMPORTED)
  set_target_properties(GLUT::GLUT PROPERTIES
    IMPORTED_LOCATION "${_spheres_web_prefix}/lib/libspheres-glut.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_spheres_web_prefix}/include"
    INTERFACE_LINK_LIBRARIES OpenGL::GL
    INTERFACE_LINK_OPTIONS
      "SHELL:--js-library ${_spheres_web_prefix}/lib/spheres-web/glut_page.js;SHELL:--shell-file ${_spheres_web_prefix}/lib/spheres-web/page.html;@PAGE_SETTINGS@")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/SpheresViewerStaticTargets.cmake")
set(SpheresViewer_static_FOUND TRUE)
# Compiled as C++, calling only C: a C project links it with its C compiler.
get_property(_spheres_web_configs TARGET SpheresViewer::viewer PROPERTY IMPORTED_CONFIGURATIONS)
foreach(_spheres_web_config IN LISTS _spheres_web_configs)
  set_property(TARGET SpheresViewer::viewer
               PROPERTY IMPORTED_LINK_INTERFACE_LANGUAGES_${_spheres_web_config} C)
endforeach()
unset(_spheres_web_configs)
unset(_spheres_web_config)
unset(_spheres_web_prefix)
