# The toolkit's reference manual: HTML made by Doxygen from the headers that
# are installed, into manual/html/ of the build tree, and installed with them
# as share/doc/libspheres-viewer-dev/html/.  Doxygen's warnings fail the
# build of the manual (docs/Doxyfile.in), so that a public name without an
# entry cannot be released.  Part of every build of this tree itself; a
# project that adds this directory for the toolkit does not make it.
find_package(Doxygen REQUIRED)
set(manual_dir ${CMAKE_CURRENT_BINARY_DIR}/manual)
string(REPLACE ";" " " manual_headers "${viewer_public_headers}")
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${manual_dir}/Doxyfile @ONLY)
add_custom_command(OUTPUT ${manual_dir}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${manual_dir}/html
  COMMAND Doxygen::doxygen ${manual_dir}/Doxyfile
  DEPENDS ${viewer_public_headers} ${manual_dir}/Doxyfile
  COMMENT "Making the toolkit's reference manual with Doxygen"
  VERBATIM)
add_custom_target(spheres-viewer-manual ALL DEPENDS ${manual_dir}/html/index.html)
install(DIRECTORY ${manual_dir}/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libspheres-viewer-dev/html
  COMPONENT dev
  OPTIONAL)
