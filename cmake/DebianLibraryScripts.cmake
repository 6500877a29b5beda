# Run by CPack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS).
# CPack gives a package with a shared library in /usr/lib a postinst and a
# postrm that call ldconfig, and has no setting to leave them out; Debian runs
# ldconfig through the trigger that the library package declares instead.
# This takes those two scripts out of the library package
# (CPACK_DEBIAN_LIBRARY_PACKAGE_NAME, libspheres-viewer1) and builds it again
# from the same files.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  get_filename_component(directory ${package} DIRECTORY)
  if(NOT name MATCHES "^${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME}_.*\\.deb$")
    continue()
  endif()
  set(tree ${directory}/${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME}-repack)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
