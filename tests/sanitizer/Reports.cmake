# The sanitizer reports of one test run: cmake -DREPORTS=<folder> -DACTION=clear|check -P Reports.cmake
#   clear: empties the folder before the tests (the sanitizers need it to exist);
#   check: prints every report written since and fails when there is one.
if(ACTION STREQUAL "clear")
  file(REMOVE_RECURSE ${REPORTS})
  file(MAKE_DIRECTORY ${REPORTS})
  return()
endif()
file(GLOB reports ${REPORTS}/report.*)
if(NOT reports)
  message(STATUS "No sanitizer report in ${REPORTS}")
  return()
endif()
list(LENGTH reports count)
foreach(report ${reports})
  file(READ ${report} text)
  message("==== ${report}\n${text}")
endforeach()
message(FATAL_ERROR "${count} sanitizer report(s) in ${REPORTS}")
