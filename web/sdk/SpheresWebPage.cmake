# The files that go with a page, for a program that reads files of its own
# (a texture, a model, a shader): included by the SDK's FindGLUT, so that a
# GLUT program's CMakeLists.txt has it once find_package(GLUT) has run.
#
#   spheres_web_page_files(TARGET PATH...)
#
# Each PATH, a file or a directory (relative to the current source
# directory), is packed into the page's TARGET.data beside TARGET.js
# (emcc --preload-file), which the page loads before main runs, and lies in
# the page's file system under its own name in the working directory,
# where the program finds it as it finds the file beside it on Linux:
# fopen("tiles.ppm") for a file tiles.ppm, fopen("models/cube.obj") for a
# directory models/ holding cube.obj.  A file that is not there is not
# there in the page either: fopen fails with ENOENT, as on Linux.  A change
# to any of the files relinks the page.
function(spheres_web_page_files target)
  foreach(path IN LISTS ARGN)
    get_filename_component(absolute "${path}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(name "${absolute}" NAME)
    if(NOT EXISTS "${absolute}")
      message(FATAL_ERROR "spheres_web_page_files: ${absolute} does not exist")
    endif()
    if(absolute MATCHES "@")
      message(FATAL_ERROR "spheres_web_page_files: ${absolute}: emcc cannot pack a path with @")
    endif()
    target_link_options(${target} PRIVATE "SHELL:--preload-file \"${absolute}@/${name}\"")
    if(IS_DIRECTORY "${absolute}")
      file(GLOB_RECURSE files LIST_DIRECTORIES false "${absolute}/*")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
    else()
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${absolute}")
    endif()
  endforeach()
endfunction()
