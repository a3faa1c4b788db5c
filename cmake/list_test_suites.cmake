# Run after a test program is built: writes one CTest test per GoogleTest suite of it, so
# that a test process starts once per suite rather than once per test (under the
# sanitizers a start costs about half a second).
# Inputs: PROGRAM, OUTPUT, WORKING_DIRECTORY, ENVIRONMENT (optional: changes to the
# environment of every suite, as the ENVIRONMENT_MODIFICATION property takes them), and
# COSTS: a file of "Suite seconds" lines for the slow suites, which ctest then starts
# first (a fresh build directory has no record of earlier runs, and a long suite started
# last keeps the run waiting on it alone).
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${status}")
endif()
set(costs "")
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" costs REGEX "^[^#]")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, before any comment.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${suite}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
    if(ENVIRONMENT)
      string(APPEND script
        "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT_MODIFICATION [=[${ENVIRONMENT}]=])\n")
    endif()
    foreach(cost IN LISTS costs)
      if(cost MATCHES "^${suite} +([0-9]+)$")
        string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES COST ${CMAKE_MATCH_1})\n")
      endif()
    endforeach()
  endif()
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUTPUT}" "${script}")
