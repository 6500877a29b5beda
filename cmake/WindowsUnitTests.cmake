# The unit tests that need no display (tests/unit), cross-built for Windows
# as one executable, unit_tests.exe, which runs under Wine.  The display
# tests, the support library and the benchmarks need an X display and
# Linux's tools: they are not built for Windows.
find_package(GTest REQUIRED)
file(GLOB windows_unit_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*_test.cpp)
# The links of the project's pages and the browser layer's constants belong
# to the source tree, not to a platform: the Linux build checks them.
list(FILTER windows_unit_sources EXCLUDE REGEX "/(doc_links|page_protocol)_test\\.cpp$")
add_executable(unit_tests ${windows_unit_sources}
  ${PROJECT_SOURCE_DIR}/tests/support/glyph_rows.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/modifier_cases.cpp)
target_include_directories(unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support
  ${PROJECT_SOURCE_DIR}/viewer/fonts)
target_link_libraries(unit_tests PRIVATE spheres-viewer GTest::gtest_main spheres_warnings)
