# Spheres as a desktop application: the text of --help and the manual page,
# made from the tables in docs/; the desktop entry, icon and AppStream
# metadata; the licence and changelog each Debian package carries.
# Included by cmake/Install.cmake before CPack.  On top of the files listed
# there, `cmake --install` puts into the prefix (the program's files only once
# the program is built):
#
#   share/applications/io.github.spheres.Spheres.desktop     (program)
#   share/icons/hicolor/scalable/apps/io.github.spheres.Spheres.svg
#   share/metainfo/io.github.spheres.Spheres.metainfo.xml
#   share/man/man6/spheres.6.gz
#   share/doc/spheres/{copyright,changelog.gz}
#   share/doc/libspheres-viewer-dev/{copyright,changelog.gz}   (dev)
#   share/doc/libspheres-viewer1/{copyright,changelog.gz}      (library)
#
# The desktop files are named after the reverse-DNS id of the project's
# address, as AppStream wants: a software centre ties the metadata to the
# menu entry by it, and no other program's spheres.desktop can clash with it.
set(SPHERES_HOMEPAGE "https://github.com/spheres/spheres"
    CACHE STRING "The project's web address, for the packages and the AppStream metadata")
set(SPHERES_SCREENSHOT_URL "https://raw.githubusercontent.com/spheres/spheres/main/docs/screenshot.png"
    CACHE STRING "Address of docs/screenshot.png on the web, for the AppStream metadata")
set(spheres_app_id io.github.spheres.Spheres)
set(desktop_dir ${CMAKE_CURRENT_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${desktop_dir})
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# The releases, from data/changelog, newest first: the manual page is dated
# by the newest, the AppStream metadata lists them all.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/changelog ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog changelog_lines)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(spheres_releases "")
set(release_version "")
set(spheres_release_date "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^spheres \\(([^)]+)\\)")
    set(release_version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    set(date ${year}-${month}-${day})
    if(spheres_release_date STREQUAL "")
      set(spheres_release_date ${date})
    else()
      string(APPEND spheres_releases "\n")
    endif()
    string(APPEND spheres_releases "    <release version=\"${release_version}\" date=\"${date}\"/>")
  endif()
endforeach()
set(SPHERES_RELEASES "${spheres_releases}")

# The changelog, compressed as Debian wants it; -n: no name or time stamp
# inside, so that two builds make the same file.
execute_process(COMMAND ${GZIP_EXECUTABLE} -9nc ${PROJECT_SOURCE_DIR}/data/changelog
  OUTPUT_FILE ${desktop_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

# The AppStream metadata, with the address and releases filled in.
configure_file(${PROJECT_SOURCE_DIR}/data/${spheres_app_id}.metainfo.xml.in
  ${desktop_dir}/${spheres_app_id}.metainfo.xml @ONLY)

# The program's own files go into program/ as the program is built: --help
# and the manual page, made again whenever a table or template changes, and
# the desktop files.  A build of the toolkit alone makes none of them, and
# then installs none (OPTIONAL below).
set(program_dir ${desktop_dir}/program)
set(help_header ${desktop_dir}/help_text.h)
set(man_page ${program_dir}/spheres.6)
set(program_files ${program_dir}/${spheres_app_id}.desktop ${program_dir}/${spheres_app_id}.svg
  ${program_dir}/${spheres_app_id}.metainfo.xml ${man_page}.gz ${program_dir}/copyright
  ${program_dir}/changelog.gz)
if(TARGET spheres)
  add_custom_command(OUTPUT ${help_header} ${man_page} ${man_page}.gz
    COMMAND ${CMAKE_COMMAND} -DCONTROLS=${PROJECT_SOURCE_DIR}/docs/controls.md
            -DGLUT_OPTIONS=${PROJECT_SOURCE_DIR}/docs/glut-options.md
            -DHELP_TEMPLATE=${PROJECT_SOURCE_DIR}/scene/help.txt
            -DMAN_TEMPLATE=${PROJECT_SOURCE_DIR}/data/spheres.6.in
            -DVERSION=${PROJECT_VERSION} -DDATE=${spheres_release_date}
            -DHELP_HEADER=${help_header} -DMAN_PAGE=${man_page}
            -P ${PROJECT_SOURCE_DIR}/cmake/render_docs.cmake
    COMMAND ${GZIP_EXECUTABLE} -9nkf ${man_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/controls.md ${PROJECT_SOURCE_DIR}/docs/glut-options.md
            ${PROJECT_SOURCE_DIR}/scene/help.txt ${PROJECT_SOURCE_DIR}/data/spheres.6.in
            ${PROJECT_SOURCE_DIR}/cmake/render_docs.cmake ${PROJECT_SOURCE_DIR}/cmake/doc_table.cmake
    COMMENT "Making the --help text and the manual page from docs/"
    VERBATIM)
  set(copied ${PROJECT_SOURCE_DIR}/data/${spheres_app_id}.desktop
    ${PROJECT_SOURCE_DIR}/data/${spheres_app_id}.svg ${desktop_dir}/${spheres_app_id}.metainfo.xml
    ${desktop_dir}/copyright ${desktop_dir}/changelog.gz)
  add_custom_command(OUTPUT ${program_dir}/${spheres_app_id}.desktop
      ${program_dir}/${spheres_app_id}.svg ${program_dir}/${spheres_app_id}.metainfo.xml
      ${program_dir}/copyright ${program_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${program_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${copied} ${program_dir}
    DEPENDS ${copied}
    VERBATIM)
  add_custom_target(spheres_program_files DEPENDS ${program_files})
  add_dependencies(spheres spheres_program_files)
  target_sources(spheres PRIVATE ${help_header})
  target_include_directories(spheres PRIVATE ${desktop_dir})
endif()

# The machine-readable copyright file, with the licence text of LICENSE from
# its permission notice on, each line indented and blank lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright "${license}")
set(copyright ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission is hereby granted" permission)
string(SUBSTRING "${license}" ${permission} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${desktop_dir}/copyright.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Spheres\n"
  "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
  "Source: ${SPHERES_HOMEPAGE}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${copyright}\n"
  "License: Expat\n"
  " ${license}\n")
file(COPY_FILE ${desktop_dir}/copyright.new ${desktop_dir}/copyright ONLY_IF_DIFFERENT)
file(REMOVE ${desktop_dir}/copyright.new)

install(FILES ${program_dir}/${spheres_app_id}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program OPTIONAL)
install(FILES ${program_dir}/${spheres_app_id}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program OPTIONAL)
install(FILES ${program_dir}/${spheres_app_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program OPTIONAL)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program OPTIONAL)
install(FILES ${program_dir}/copyright ${program_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spheres COMPONENT program OPTIONAL)
install(FILES ${desktop_dir}/copyright ${desktop_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libspheres-viewer-dev COMPONENT dev)
if(BUILD_SHARED_LIBS)
  install(FILES ${desktop_dir}/copyright ${desktop_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libspheres-viewer${SPHERES_VIEWER_SOVERSION}
    COMPONENT library)
endif()

# The packaged program without its debugging sections, as Debian ships
# programs; the build tree keeps them.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_HOMEPAGE_URL ${SPHERES_HOMEPAGE})
