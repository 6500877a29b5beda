# Fails unless the README shows the table of TABLE row for row, so that the
# controls a reader sees there are the ones the manual page and --help are
# made from.  The comment above the table, saying where it goes, is not shown.
file(READ ${README} readme)
file(READ ${TABLE} table)
string(FIND "${table}" "-->\n" comment_end)
if(NOT comment_end EQUAL -1)
  math(EXPR table_start "${comment_end} + 4")
  string(SUBSTRING "${table}" ${table_start} -1 table)
endif()
string(STRIP "${table}" table)
string(FIND "${readme}" "${table}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${README} does not show the table of ${TABLE} as it stands: copy its rows into it")
endif()
