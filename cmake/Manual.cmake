# The toolkit's reference manual: HTML made by Doxygen from the headers that
# are installed, into manual/html/ of the build tree, and installed with them
# as share/doc/libspheres-viewer-dev/html/.  Doxygen's warnings fail the
# build of the manual (docs/Doxyfile.in), so that a public name without an
# entry cannot be released.  Part of every build of this tree itself; a
# project that adds this directory for the toolkit does not make it.
find_package(Doxygen REQUIRED)
set(manual_dir ${CMAKE_CURRENT_BINARY_DIR}/manual)
# The main page sends the reader to the toolkit's guide, on the project's web
# address: the guide is not installed, the manual is.
configure_file(${PROJECT_SOURCE_DIR}/docs/manual-main-page.dox.in ${manual_dir}/main-page.dox @ONLY)
string(REPLACE ";" " " manual_inputs "${viewer_public_headers};${manual_dir}/main-page.dox")
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${manual_dir}/Doxyfile @ONLY)
add_custom_command(OUTPUT ${manual_dir}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${manual_dir}/html
  COMMAND Doxygen::doxygen ${manual_dir}/Doxyfile
  DEPENDS ${viewer_public_headers} ${manual_dir}/main-page.dox ${manual_dir}/Doxyfile
  COMMENT "Making the toolkit's reference manual with Doxygen"
  VERBATIM)
add_custom_target(spheres-viewer-manual ALL DEPENDS ${manual_dir}/html/index.html)
# Where its first page is, for the test of the links to and from it.
set_target_properties(spheres-viewer-manual PROPERTIES MANUAL_INDEX ${manual_dir}/html/index.html)
install(DIRECTORY ${manual_dir}/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libspheres-viewer-dev/html
  COMPONENT dev
  OPTIONAL)
