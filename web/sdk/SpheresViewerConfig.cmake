# The Spheres viewer toolkit in the web SDK: find_package(SpheresViewer),
# under emcmake, gives SpheresViewer::viewer, the static toolkit, which brings
# the SDK's GLUT (GLUT::GLUT, with the link options a page needs) and
# Mesa's OpenGL (OpenGL::GL) with it.  Build the program as a page with
# -DCMAKE_EXECUTABLE_SUFFIX=.html: the page is made from the SDK's template.
# OpenGL and GLUT are found by the SDK's own find modules (lib/cmake/Modules/,
# put first on CMAKE_MODULE_PATH while they run), not emscripten's.
include(CMakeFindDependencyMacro)
set(_spheres_web_module_path "${CMAKE_MODULE_PATH}")
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/../Modules")
find_dependency(OpenGL)
find_dependency(GLUT)
set(CMAKE_MODULE_PATH "${_spheres_web_module_path}")
unset(_spheres_web_module_path)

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
