# Writes the rules engine script from its template and the list of statistic
# columns, so that the counters are named in one place:
#   cmake -DTEMPLATE=R_rules_engine.sql.in -DCOLUMNS=statistic_columns.txt
#         -DOUTPUT=R_rules_engine.sql -P generate_rules_engine.cmake
#
# Blocks the template repeats are written once, between
# "@DEFINE NAME PART1 PART2 ...@" and "@END_DEFINE@" on lines of their own,
# with @PART1@ ... where the uses differ. A use "@NAME a | b@" stands on a
# line of its own and becomes the block with @PART1@ replaced by a, @PART2@
# by b. Definitions are not part of the script.
#
# Column placeholders stand first on their line; each becomes one line per
# column, in the order of the list, with the placeholder's indentation,
# separated by commas. For the column P1OK with code 1:
#   @COLUMN_NAMES@  P1OK
#   @COLUMN_ADDS@   P1OK = P1OK + iif(:C1 = 1 or :C2 = 1, :N, 0)
#   @COLUMN_SUMS@   sum(iif(C1 = 1 or C2 = 1, 1, 0))

cmake_minimum_required(VERSION 3.22)

file(STRINGS "${COLUMNS}" lines REGEX "^[^#]")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([A-Z][A-Z0-9_]*) +([0-9]+)$")
    message(FATAL_ERROR "${COLUMNS}: not a column name and code: '${line}'")
  endif()
  list(APPEND COLUMN_NAMES "${CMAKE_MATCH_1}")
  list(APPEND COLUMN_ADDS "${CMAKE_MATCH_1} = ${CMAKE_MATCH_1} + iif(:C1 = ${CMAKE_MATCH_2} or :C2 = ${CMAKE_MATCH_2}, :N, 0)")
  list(APPEND COLUMN_SUMS "sum(iif(C1 = ${CMAKE_MATCH_2} or C2 = ${CMAKE_MATCH_2}, 1, 0))")
endforeach()

file(READ "${TEMPLATE}" text)

# The blocks: each definition taken out, each use replaced by the block.
while(text MATCHES "\n@DEFINE ([A-Z_]+)(( [A-Z_]+)*)@\n")
  set(name "${CMAKE_MATCH_1}")
  set(definition "${CMAKE_MATCH_0}")
  string(STRIP "${CMAKE_MATCH_2}" parameters)
  string(REPLACE " " ";" parameters "${parameters}")
  string(FIND "${text}" "${definition}" start)
  string(LENGTH "${definition}" head)
  math(EXPR bodyStart "${start} + ${head}")
  string(SUBSTRING "${text}" ${bodyStart} -1 rest)
  string(FIND "${rest}" "\n@END_DEFINE@\n" bodyLength)
  if(bodyLength LESS 0)
    message(FATAL_ERROR "${TEMPLATE}: @DEFINE ${name}@ without @END_DEFINE@")
  endif()
  string(SUBSTRING "${rest}" 0 ${bodyLength} body)
  math(EXPR afterStart "${bodyLength} + 14")
  string(SUBSTRING "${rest}" ${afterStart} -1 after)
  string(SUBSTRING "${text}" 0 ${start} before)
  set(text "${before}\n${after}")
  # A use: the name and its parts, separated by "|"; the line's end stays,
  # so that the next line may be a use too.
  set(pattern "\n *@${name}")
  set(separator "")
  set(index 1)
  foreach(parameter IN LISTS parameters)
    string(APPEND pattern "${separator} *([^|@\n]*[^|@\n ])")
    string(REPLACE "@${parameter}@" "\\${index}" body "${body}")
    set(separator " *\\|")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND pattern " *@")
  string(REGEX REPLACE "${pattern}" "\n${body}" text "${text}")
  if(text MATCHES "@${name}[ @]")
    message(FATAL_ERROR "${TEMPLATE}: a use of ${name} without its parts ${parameters}")
  endif()
endwhile()

foreach(placeholder COLUMN_NAMES COLUMN_ADDS COLUMN_SUMS)
  # \1 is the placeholder's indentation, repeated before every item.
  list(JOIN ${placeholder} ",\n\\1" items)
  string(REGEX REPLACE "\n( *)@${placeholder}@" "\n\\1${items}" text "${text}")
endforeach()
if(text MATCHES "@[A-Z_]+@")
  message(FATAL_ERROR "${TEMPLATE}: unknown placeholder ${CMAKE_MATCH_0}")
endif()
file(WRITE "${OUTPUT}" "${text}")
