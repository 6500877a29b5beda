# Makes the Spheres page from its template, with the controls table of
# docs/controls.md, the one table that the README, the manual page and
# --help are made from too (cmake/render_docs.cmake).  Run by scripts/web.sh:
#
#   cmake -DCONTROLS=docs/controls.md -DTEMPLATE=web/spheres/index.html.in
#         -DVERSION=1.0.0 -DHOMEPAGE=https://... -DPAGE=site/index.html
#         -P web/spheres/render_page.cmake
#
# The table becomes an HTML table with the same header and rows: `code`
# becomes <kbd> (the keys and the letters typed), *word* <var>; the arrows
# and signs stay the characters they are, in a UTF-8 page.
#
# The same table gives the page's on-screen keys (@KEYS@), one <button
# class="key" data-key="NAME"> each, NAME the key's KeyboardEvent.key name,
# which the page hands to the program's GLUT (Module.glut.pressKey).  The
# rule, over the rows' first two cells:
#   - a row gives keys when its input cell is nothing but keys, split at
#     " / " (a remark in parentheses after them, "(keypad too)", aside): a
#     `code` span (the character typed), an arrow, or one of the key names
#     Page Up, Page Down, Enter, space, Escape.  "left drag", "letters but
#     `m`" or "arrows, page keys" are not keys;
#   - and when the key acts without CTRL or ALT: one of the modifier sets of
#     its modifiers cell (split at ", ", "(+ ALT)" aside) holds neither, an
#     empty cell or "any..." counting as any.  "`m` | CTRL" gives no key of
#     its own; SHIFT comes with the capitals, as typed.  CTRL and ALT are the
#     page's latch buttons, for the next key or drag.
# Each key comes once, in the table's order.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/doc_table.cmake)

function(html_text cell out)
  string(REPLACE "&" "&amp;" cell "${cell}")
  string(REPLACE "<" "&lt;" cell "${cell}")
  string(REPLACE ">" "&gt;" cell "${cell}")
  string(REGEX REPLACE "`([^`]*)`" "<kbd>\\1</kbd>" cell "${cell}")
  string(REGEX REPLACE "\\*([^*]*)\\*" "<var>\\1</var>" cell "${cell}")
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

# One row of cells as <tr>, each cell as <th> or <td>.
function(html_row row tag out)
  string(REPLACE "${sep}" ";" cells "${row}")
  set(result "<tr>")
  foreach(cell IN LISTS cells)
    html_text("${cell}" cell)
    string(APPEND result "<${tag}>${cell}</${tag}>")
  endforeach()
  set(${out} "${result}</tr>\n" PARENT_SCOPE)
endfunction()

read_table(${CONTROLS} rows header)
html_row("${header}" th table)
set(table "<table id=\"controls\">\n<thead>${table}</thead>\n<tbody>\n")
foreach(row IN LISTS rows)
  html_row("${row}" td html)
  string(APPEND table "${html}")
endforeach()
string(APPEND table "</tbody>\n</table>")
restored("${table}" CONTROLS)

# KeyboardEvent.key names of the keys that the table names in words.
set(key_arrows "←" "→" "↑" "↓")
set(key_arrow_names ArrowLeft ArrowRight ArrowUp ArrowDown)
set(key_words "Page Up" "Page Down" "Enter" "space" "Escape")
set(key_word_names PageUp PageDown Enter " " Escape)

# The keys of an input cell as KeyboardEvent.key names (`out`) and their
# labels, the cell's own text (`labels`); both empty when the cell is not
# only keys.
function(cell_keys cell out labels)
  string(REGEX REPLACE " *\\([^)]*\\)$" "" cell "${cell}")
  string(REPLACE " / " "${sep}" parts "${cell}")
  string(REPLACE "${sep}" ";" parts "${parts}")
  set(names "")
  set(texts "")
  foreach(part IN LISTS parts)
    list(FIND key_arrows "${part}" arrow)
    list(FIND key_words "${part}" word)
    if(part MATCHES "^`([^`]+)`$")
      set(name "${CMAKE_MATCH_1}")
      set(text "${CMAKE_MATCH_1}")
    elseif(arrow GREATER -1)
      list(GET key_arrow_names ${arrow} name)
      set(text "${part}")
    elseif(word GREATER -1)
      list(GET key_word_names ${word} name)
      set(text "${part}")
    else()
      set(${out} "" PARENT_SCOPE)
      set(${labels} "" PARENT_SCOPE)
      return()
    endif()
    list(APPEND names "${name}")
    list(APPEND texts "${text}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
  set(${labels} "${texts}" PARENT_SCOPE)
endfunction()

# Whether a key of a row with this modifiers cell acts without CTRL or ALT.
function(without_ctrl_alt cell out)
  string(REGEX REPLACE " *\\(\\+ ALT\\)" "" cell "${cell}")
  if(cell STREQUAL "" OR cell MATCHES "^any")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ", " "${sep}" sets "${cell}")
  string(REPLACE "${sep}" ";" sets "${sets}")
  foreach(group IN LISTS sets)
    if(NOT group MATCHES "CTRL|ALT")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(keys "")
set(seen "")
foreach(row IN LISTS rows)
  string(REPLACE "${sep}" ";" cells "${row}")
  list(GET cells 0 input)
  list(GET cells 1 modifiers)
  cell_keys("${input}" names texts)
  without_ctrl_alt("${modifiers}" plain)
  if(NOT names OR NOT plain)
    continue()
  endif()
  foreach(name text IN ZIP_LISTS names texts)
    if("${name}" IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${name}")
    html_text("${text}" label)
    html_text("${name}" value)
    string(REPLACE "\"" "&quot;" value "${value}")
    # The wide ones (words) take two places of the pad.
    set(class "key")
    if(text MATCHES "^[A-Za-z][a-z]")
      set(class "key wide")
    endif()
    string(APPEND keys "<button type=\"button\" class=\"${class}\" data-key=\"${value}\" disabled>${label}</button>\n")
  endforeach()
endforeach()
if(NOT keys)
  message(FATAL_ERROR "${CONTROLS}: no row gives a key")
endif()
restored("${keys}" KEYS)

file(READ ${TEMPLATE} page)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${PAGE} "${page}")
