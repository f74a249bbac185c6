# Run by ctest as it reads the tests (a TEST_INCLUDE_FILES script, given `binary`, the test
# program, and `tables`, the file it keeps the list in): adds each table of cases (a
# parameterized test) as one test named for its instantiation and suite (Prefix/Suite), which
# runs all the table's rows in one process. The program is asked for its tables whenever it is
# newer than the list.
if(NOT EXISTS "${binary}")
  return() # the discovery of the other tests reports the program as not built
endif()
if(NOT EXISTS "${tables}" OR NOT "${tables}" IS_NEWER_THAN "${binary}" OR
   NOT "${tables}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  execute_process(COMMAND "${binary}" --gtest_list_tests --gtest_filter=*/*
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tables of ${binary} failed (${result}):\n${listing}${errors}")
  endif()
  # A suite's line starts in the first column ("Prefix/Suite." and perhaps a comment); its rows'
  # lines are indented.
  string(REGEX MATCHALL "\n[^ \n][^.\n]*" suites "\n${listing}")
  set(content "")
  foreach(suite IN LISTS suites)
    string(STRIP "${suite}" table)
    # A filter that names no test fails rather than passes.
    string(APPEND content
      "add_test([==[${table}]==] [==[${binary}]==] [==[--gtest_filter=${table}.*]==])\n"
      "set_tests_properties([==[${table}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen\n"
      "  FAIL_REGULAR_EXPRESSION [==[Running 0 tests]==])\n")
  endforeach()
  file(WRITE "${tables}" "${content}")
endif()
include("${tables}")
