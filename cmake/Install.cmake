# Installation and packaging of the program and toolkit.
#
# `cmake --install` puts the spheres program in bin/ and the viewer toolkit
# into the prefix:
#
#   bin/spheres
#   include/spheres-viewer/{viewer.h,viewer_state.h,viewer_gl.h,labels.h}
#   lib/libspheres-viewer.a
#   lib/libspheres-viewer.so{,.1,.1.0.0}          (BUILD_SHARED_LIBS=ON)
#   lib/cmake/SpheresViewer/SpheresViewer{Config,ConfigVersion}.cmake
#   lib/cmake/SpheresViewer/SpheresViewer{Static,Shared}Targets{,-<config>}.cmake
#   lib/pkgconfig/spheres-viewer.pc, spheres-viewer-static.pc
#   share/doc/libspheres-viewer-dev/html/         (the reference manual)
#
# (lib/ is CMAKE_INSTALL_LIBDIR: lib/<multiarch>/ when configured for /usr;
# on Windows the DLL goes to bin/ and its import library to lib/.)
# so that another demo writes find_package(SpheresViewer REQUIRED) and links
# SpheresViewer::viewer, or compiles with `pkg-config --cflags --libs
# spheres-viewer`.  With both libraries installed, both name the shared one by
# default; find_package(SpheresViewer COMPONENTS static) and the module
# spheres-viewer-static name the static one.  The headers go flat into one
# directory, as the toolkit's own code sees them, so a demo includes
# "viewer.h" either way.  After a build of the toolkit alone (--target
# spheres-viewer) the same command installs the toolkit alone.
#
# cmake/Desktop.cmake adds the program's desktop entry, icon, metadata and
# manual page, and each package's copyright file and changelog.
#
# `cpack -G DEB` makes the Debian packages from the same install rules: the
# program (component "program"), the shared library (component "library",
# when it is built) and the toolkit for developers (component "dev").
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(viewer_package SpheresViewer)
set(viewer_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/spheres-viewer)
set(viewer_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${viewer_package})

if(TARGET spheres)
  install(TARGETS spheres RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program OPTIONAL)
endif()

# Each kind of library has an export set of its own, and both define the
# target SpheresViewer::viewer: SpheresViewerConfig.cmake loads one of them.
if(BUILD_SHARED_LIBS)
  install(TARGETS spheres-viewer EXPORT ${viewer_package}SharedTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT dev
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    INCLUDES DESTINATION ${viewer_include_dir})
  install(EXPORT ${viewer_package}SharedTargets NAMESPACE ${viewer_package}::
    DESTINATION ${viewer_config_dir} COMPONENT dev)
endif()
if(TARGET ${viewer_static_target})
  install(TARGETS ${viewer_static_target} EXPORT ${viewer_package}StaticTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    INCLUDES DESTINATION ${viewer_include_dir})
  install(EXPORT ${viewer_package}StaticTargets NAMESPACE ${viewer_package}::
    DESTINATION ${viewer_config_dir} COMPONENT dev)
endif()
# The public headers: the calls a demo makes, the state records behind them,
# the platform's GL and GLUT includes, and the text labels.  bitmap_font.h
# stays inside the library: no public header includes it.  The reference
# manual is made from these (cmake/Manual.cmake).
set(viewer_public_headers ${PROJECT_SOURCE_DIR}/viewer/viewer.h
  ${PROJECT_SOURCE_DIR}/viewer/viewer_state.h ${PROJECT_SOURCE_DIR}/viewer/viewer_gl.h
  ${PROJECT_SOURCE_DIR}/viewer/fonts/labels.h)
install(FILES ${viewer_public_headers} DESTINATION ${viewer_include_dir} COMPONENT dev)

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
# Two modules: spheres-viewer for the library that -lspheres-viewer finds
# (the shared one when it is built), spheres-viewer-static for the static
# library, named by its file, which the linker takes even beside the shared
# one.  libm is only the static library's need; its users also define
# VIEWER_STATIC (viewer.h).
set(viewer_pc_static_cflags "-DVIEWER_STATIC")
set(viewer_pc_static_libs "-lm")
set(viewer_pc_name spheres-viewer-static)
set(viewer_pc_cflags ${viewer_pc_static_cflags})
set(viewer_pc_libs "\${libdir}/$<TARGET_FILE_NAME:${viewer_static_target}> ${viewer_pc_static_libs}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/spheres-viewer.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/spheres-viewer-static.pc.in @ONLY)
set(viewer_pc_name spheres-viewer)
if(BUILD_SHARED_LIBS)
  set(viewer_pc_cflags "")
  set(viewer_pc_libs "-L\${libdir} -lspheres-viewer")
else()
  set(viewer_pc_cflags ${viewer_pc_static_cflags})
  set(viewer_pc_libs "-L\${libdir} -lspheres-viewer ${viewer_pc_static_libs}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/spheres-viewer.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/spheres-viewer.pc.in @ONLY)
foreach(module spheres-viewer spheres-viewer-static)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${module}.pc
    INPUT ${CMAKE_CURRENT_BINARY_DIR}/${module}.pc.in)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${module}.pc
    DESTINATION ${viewer_pkgconfig_dir} COMPONENT dev)
endforeach()

# The packaging is this project's own: a project that adds this directory for
# the toolkit keeps its own CPack settings.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

# Debian packages.  A user who only runs the demo gets the program and the
# shared libraries it loads; a developer gets the headers, both libraries and
# the CMake and pkg-config modules, with the development packages of OpenGL
# and GLUT, and the reference manual; a program built against the shared
# library depends on libspheres-viewer1, which holds it.  The program does
# not: it has the toolkit linked in.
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
set(viewer_dev_holds "its static library")
set(viewer_library_package libspheres-viewer${SPHERES_VIEWER_SOVERSION})
if(BUILD_SHARED_LIBS)
  # The .so link points at the runtime package's library, of this very build.
  string(PREPEND CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${viewer_library_package} (= ${PROJECT_VERSION}), ")
  set(viewer_dev_holds "the link to its shared library,\nits static library")
endif()
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "The viewer toolkit gives a GLUT demo a mouse and keyboard camera, an\n\
aspect-correct orthographic view, labelled reference axes, bitmap text labels\n\
and a quit menu.  This package holds ${viewer_dev_holds}, its headers, its\n\
reference manual, the CMake package SpheresViewer (target\n\
SpheresViewer::viewer) and the pkg-config modules spheres-viewer and\n\
spheres-viewer-static.")

if(BUILD_SHARED_LIBS)
  list(APPEND CPACK_COMPONENTS_ALL library)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${viewer_library_package})
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
  set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
      "The viewer toolkit gives a GLUT demo a mouse and keyboard camera, an\n\
aspect-correct orthographic view, labelled reference axes, bitmap text labels\n\
and a quit menu.  This package holds its shared library, for the programs\n\
built against it.")
  # The shlibs file, for programs built against the library: any later
  # release with the same soname serves them.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  # The symbols file, which dpkg-shlibdeps prefers: each exported name with
  # the release that first had it, from tests/package/exported_symbols.txt.
  # A program then depends on the oldest release that has every name it uses.
  set(viewer_control_dir ${CMAKE_CURRENT_BINARY_DIR}/${viewer_library_package})
  set(viewer_exports_list ${PROJECT_SOURCE_DIR}/tests/package/exported_symbols.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${viewer_exports_list})
  file(STRINGS ${viewer_exports_list} viewer_exports REGEX "^[^#]")
  set(viewer_symbols "libspheres-viewer.so.${SPHERES_VIEWER_SOVERSION} ${viewer_library_package} #MINVER#\n")
  string(APPEND viewer_symbols "* Build-Depends-Package: libspheres-viewer-dev\n")
  foreach(line IN LISTS viewer_exports)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) ([0-9][0-9.]*)$")
      string(APPEND viewer_symbols " ${CMAKE_MATCH_1}@Base ${CMAKE_MATCH_2}\n")
    endif()
  endforeach()
  file(WRITE ${viewer_control_dir}/symbols "${viewer_symbols}")
  # ldconfig runs through dpkg's trigger, once for all the packages of an
  # installation; CPack's own postinst and postrm calling it are dropped from
  # the package after it is built (cmake/DebianLibraryScripts.cmake).
  file(WRITE ${viewer_control_dir}/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
      ${viewer_control_dir}/symbols ${viewer_control_dir}/triggers)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianLibraryScripts.cmake)
endif()

include(cmake/Desktop.cmake)
# After Desktop.cmake, whose project address the manual's main page links.
include(cmake/Manual.cmake)
include(CPack)
