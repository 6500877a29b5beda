# Makes the text of `spheres --help` (a C header) and the manual page from the
# tables in docs/, so that the README, the manual page and --help give the
# same controls and options.  Run by the build (cmake/Desktop.cmake):
#
#   cmake -DCONTROLS=docs/controls.md -DGLUT_OPTIONS=docs/glut-options.md
#         -DHELP_TEMPLATE=scene/help.txt -DMAN_TEMPLATE=data/spheres.6.in
#         -DVERSION=1.0.0 -DDATE="16 Dec 2026"
#         -DHELP_HEADER=out/help_text.h -DMAN_PAGE=out/spheres.6 -P render_docs.cmake
#
# A table is the Markdown the README shows: a header row, a separator row and
# one row per entry, `code` for keys and option names, *word* for what the
# user fills in.  Each entry becomes a tag (its first cell, with the middle
# cells beside it) and an indented text (its last cell): a .TP paragraph in
# the manual page, two or more plain ASCII lines in --help.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/doc_table.cmake)

# --help stays ASCII, for any terminal and locale: arrows become key names.
function(help_text cell out)
  string(REGEX REPLACE "`([^`]*)`" "\\1" cell "${cell}")
  # *word* is a placeholder: upper case, as usage lines write them.
  while(cell MATCHES "\\*([^*]*)\\*")
    string(TOUPPER "${CMAKE_MATCH_1}" upper)
    string(REPLACE "${CMAKE_MATCH_0}" "${upper}" cell "${cell}")
  endwhile()
  foreach(pair "←;Left" "→;Right" "↑;Up" "↓;Down" "−;-" "×;x")
    list(GET pair 0 glyph)
    list(GET pair 1 ascii)
    string(REPLACE "${glyph}" "${ascii}" cell "${cell}")
  endforeach()
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

# The manual page: code in bold, placeholders in italics, a real minus sign
# in option names and keys, the glyphs as groff names them.
function(man_text cell out)
  string(REPLACE "\\" "\\e" cell "${cell}")
  set(done "")
  while(cell MATCHES "^([^`*]*)([`*])([^`*]*)[`*](.*)$")
    set(before "${CMAKE_MATCH_1}")
    set(mark "${CMAKE_MATCH_2}")
    set(inside "${CMAKE_MATCH_3}")
    set(cell "${CMAKE_MATCH_4}")
    string(REPLACE "-" "\\-" inside "${inside}")
    if(mark STREQUAL "`")
      string(APPEND done "${before}\\fB${inside}\\fR")
    else()
      string(APPEND done "${before}\\fI${inside}\\fR")
    endif()
  endwhile()
  string(APPEND done "${cell}")
  foreach(pair "←;\\(<-" "→;\\(->" "↑;\\(ua" "↓;\\(da" "−;\\(mi" "×;\\(mu")
    list(GET pair 0 glyph)
    list(GET pair 1 troff)
    string(REPLACE "${glyph}" "${troff}" done "${done}")
  endforeach()
  if(done MATCHES "^[.']")
    set(done "\\&${done}")  # not a request
  endif()
  set(${out} "${done}" PARENT_SCOPE)
endfunction()

# Words of `text` filled into lines of at most 78 columns after `indent`.
function(wrapped text indent out)
  string(REGEX MATCHALL "[^ ]+" words "${text}")
  string(LENGTH "${indent}" column)
  set(result "${indent}")
  set(first TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${word}" length)
    math(EXPR end "${column} + 1 + ${length}")
    if(first)
      set(first FALSE)
      string(APPEND result "${word}")
      math(EXPR column "${column} + ${length}")
    elseif(end GREATER 78)
      string(APPEND result "\n${indent}${word}")
      string(LENGTH "${indent}${word}" column)
    else()
      string(APPEND result " ${word}")
      set(column ${end})
    endif()
  endforeach()
  set(${out} "${result}\n" PARENT_SCOPE)
endfunction()

# One entry: its first cell, its middle cells (those not empty, joined by
# ", ") and its last cell, each in the given style.
function(entry_parts row style out_input out_held out_text)
  string(REPLACE "${sep}" ";" cells "${row}")
  list(POP_FRONT cells input)
  list(POP_BACK cells text)
  cmake_language(CALL ${style} "${input}" input)
  cmake_language(CALL ${style} "${text}" text)
  set(held "")
  foreach(cell IN LISTS cells)
    cmake_language(CALL ${style} "${cell}" cell)
    if(NOT cell STREQUAL "" AND NOT held STREQUAL "")
      string(APPEND held ", ")
    endif()
    string(APPEND held "${cell}")
  endforeach()
  set(${out_input} "${input}" PARENT_SCOPE)
  set(${out_held} "${held}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# --help: the input and the modifiers side by side, the effect below.
function(help_entries path out)
  read_table(${path} rows)
  set(result "")
  foreach(row IN LISTS rows)
    entry_parts("${row}" help_text input held text)
    if(NOT held STREQUAL "")
      string(LENGTH "${input}" length)
      foreach(column RANGE ${length} 23)
        string(APPEND input " ")
      endforeach()
      string(APPEND input "${held}")
    endif()
    wrapped("${text}" "      " text)
    string(APPEND result "  ${input}\n${text}")
  endforeach()
  restored("${result}" result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The manual page: a tagged paragraph each, the modifiers after a dash.
function(man_entries path out)
  read_table(${path} rows)
  set(result "")
  foreach(row IN LISTS rows)
    entry_parts("${row}" man_text input held text)
    if(NOT held STREQUAL "")
      string(APPEND input " \\(em ${held}")
    endif()
    string(APPEND result ".TP\n${input}\n${text}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" result "${result}")  # the template ends the line
  restored("${result}" result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# --help: the template filled in, as a C string, with the --version line.
help_entries(${CONTROLS} CONTROLS_TEXT)
help_entries(${GLUT_OPTIONS} GLUT_OPTIONS_TEXT)
file(READ ${HELP_TEMPLATE} help)
string(REPLACE "@CONTROLS@\n" "${CONTROLS_TEXT}" help "${help}")
string(REPLACE "@GLUT_OPTIONS@\n" "${GLUT_OPTIONS_TEXT}" help "${help}")
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "\"" "\\\"" help "${help}")
string(REPLACE "\n" "\\n\"\n    \"" help "${help}")
file(WRITE ${HELP_HEADER}
  "// Made by cmake/render_docs.cmake from ${HELP_TEMPLATE},\n"
  "// ${CONTROLS} and ${GLUT_OPTIONS}: edit those.\n"
  "static const char helpText[] =\n    \"${help}\";\n"
  "static const char versionText[] = \"spheres ${VERSION}\\n\";\n")

# The manual page: the template filled in.
man_entries(${CONTROLS} CONTROLS)
man_entries(${GLUT_OPTIONS} GLUT_OPTIONS)
file(READ ${MAN_TEMPLATE} man)
string(CONFIGURE "${man}" man @ONLY)
file(WRITE ${MAN_PAGE} "${man}")
