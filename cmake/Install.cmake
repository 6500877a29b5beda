# Installation and packaging of the program and toolkit.
#
# `cmake --install` puts the spheres program in bin/ and the viewer toolkit
# into the prefix:
#
#   bin/spheres
#   include/spheres-viewer/{viewer.h,viewer_state.h,viewer_gl.h,labels.h}
#   lib/libspheres-viewer.a
#   lib/cmake/SpheresViewer/SpheresViewer{Config,ConfigVersion,Targets,Targets-<config>}.cmake
#   lib/pkgconfig/spheres-viewer.pc
#
# (lib/ is CMAKE_INSTALL_LIBDIR: lib/<multiarch>/ when configured for /usr.)
# so that another demo writes find_package(SpheresViewer REQUIRED) and links
# SpheresViewer::viewer, or compiles with `pkg-config --cflags --libs
# spheres-viewer`.  The headers go flat into one directory, as the toolkit's
# own code sees them, so a demo includes "viewer.h" either way.  After a build
# of the toolkit alone (--target spheres-viewer) the same command installs
# the toolkit alone.
#
# cmake/Desktop.cmake adds the program's desktop entry, icon, metadata and
# manual page, and each package's copyright file and changelog.
#
# `cpack -G DEB` makes two Debian packages from the same install rules: the
# program (component "program") and the toolkit for developers (component
# "dev").
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(viewer_package SpheresViewer)
set(viewer_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/spheres-viewer)
set(viewer_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${viewer_package})

if(TARGET spheres)
  install(TARGETS spheres RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program OPTIONAL)
endif()

install(TARGETS spheres-viewer EXPORT ${viewer_package}Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${viewer_include_dir})
# The public headers: the calls a demo makes, the state records behind them,
# the platform's GL and GLUT includes, and the text labels.  bitmap_font.h stays inside the library: no public
# header includes it.
install(FILES ${PROJECT_SOURCE_DIR}/viewer/viewer.h ${PROJECT_SOURCE_DIR}/viewer/viewer_state.h
  ${PROJECT_SOURCE_DIR}/viewer/viewer_gl.h
  ${PROJECT_SOURCE_DIR}/viewer/fonts/labels.h
  DESTINATION ${viewer_include_dir} COMPONENT dev)

install(EXPORT ${viewer_package}Targets NAMESPACE ${viewer_package}::
  DESTINATION ${viewer_config_dir} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/${viewer_package}Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/${viewer_package}Config.cmake
  INSTALL_DESTINATION ${viewer_config_dir})
# The toolkit's calls are its interface: a new major version may change them.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${viewer_package}ConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/${viewer_package}Config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/${viewer_package}ConfigVersion.cmake
  DESTINATION ${viewer_config_dir} COMPONENT dev)

# The pkg-config module finds its prefix from where it lies, so it stays right
# wherever the prefix is moved or whatever --prefix the install is given.
set(viewer_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH viewer_pc_to_prefix /prefix/${viewer_pkgconfig_dir} /prefix)
string(REGEX REPLACE "/$" "" viewer_pc_to_prefix "${viewer_pc_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/spheres-viewer.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/spheres-viewer.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/spheres-viewer.pc
  DESTINATION ${viewer_pkgconfig_dir} COMPONENT dev)

# The packaging is this project's own: a project that adds this directory for
# the toolkit keeps its own CPack settings.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

# Debian packages.  A user who only runs the demo gets the program and the
# shared libraries it loads; a developer gets the headers, the static library
# and the CMake package, with the development packages of OpenGL and GLUT.
# Neither needs the other: the program has the toolkit linked in.
# CPack puts the project's description above each package's own text.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spheres)
set(CPACK_PACKAGE_VENDOR "Spheres developers")
set(CPACK_PACKAGE_CONTACT "Spheres developers <spheres-developers@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian packages")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps names the program's libraries

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME spheres)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION graphics)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "Spheres shows four textured, lit spheres spinning in an OpenGL window, with\n\
labelled reference axes, a unit grid and a camera driven by the mouse and\n\
keyboard.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libspheres-viewer-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The headers include GL/glut.h, and the CMake package finds OpenGL and GLUT.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libglut-dev | freeglut3-dev, libgl-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "The viewer toolkit gives a GLUT demo a mouse and keyboard camera, an\n\
aspect-correct orthographic view, labelled reference axes, bitmap text labels\n\
and a quit menu.  This package holds its static library, its headers and the\n\
CMake package SpheresViewer (target SpheresViewer::viewer).")

include(cmake/Desktop.cmake)
include(CPack)
