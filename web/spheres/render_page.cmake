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

file(READ ${TEMPLATE} page)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${PAGE} "${page}")
