# Sourced by the scripts that make pages from the tables in docs/
# (render_docs.cmake: --help and the manual page; web/spheres/render_page.cmake:
# the web page): read_table gives a table's rows, restored gives back the
# characters that CMake lists cannot hold.
#
# A table is the Markdown the README shows: a header row, a separator row and
# one row per entry; lines that do not begin with "|" (the comment above it)
# are not part of it.

# CMake lists split at ";" and group at brackets: inside, these three stand
# for them, and the outputs get them back.
string(ASCII 30 semicolon)
string(ASCII 28 open_bracket)
string(ASCII 29 close_bracket)
function(restored text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The rows of a table, each a list of its cells joined by `sep`; with a third
# argument, the header row too, as one such row.
string(ASCII 31 sep)
function(read_table path out)
  file(READ ${path} text)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open_bracket}" text "${text}")
  string(REPLACE "]" "${close_bracket}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(rows "")
  set(row_number 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^\\|")
      continue()  # the comment above the table
    endif()
    math(EXPR row_number "${row_number} + 1")
    if(row_number EQUAL 2)
      continue()  # the separator
    endif()
    string(REGEX REPLACE "^\\| *(.*[^ ]) *\\|$" "\\1" line "${line}")
    string(REGEX REPLACE " *\\| *" "${sep}" line "${line}")
    if(row_number EQUAL 1)
      set(header "${line}")
    else()
      list(APPEND rows "${line}")
    endif()
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} "${header}" PARENT_SCOPE)
  endif()
endfunction()
