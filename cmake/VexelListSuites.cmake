# Run by CTest when it starts (see VexelTestSuites.cmake): lists the suites of one test executable
# and writes a CTest test for each into `out`.
#
# A suite passes when its process ends well. It counts as skipped only when every test of it skipped
# itself (GTEST_SKIP) and nothing failed after: GoogleTest then ends its report with the list of the
# skipped tests. A suite whose set-up failed reports the failure after that list, and fails.

# Quoted as the test file reads it: \\[ is a bracket for the expression, \n a line's end.
set(vexel_suite_skip_expression
  [==["\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)+$"]==])

function(vexel_write_suite_tests exe area workdir environment out)
  # The variables come escaped, as one argument; the property takes them as a list.
  string(REPLACE "\\;" ";" environment "${environment}")
  execute_process(COMMAND "${exe}" --gtest_list_tests
    WORKING_DIRECTORY "${workdir}" TIMEOUT 60
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    # The listing itself is the test: it fails where everyone sees it.
    file(WRITE "${out}" "add_test([==[${area}.ListTheTests]==] [==[${exe}]==] --gtest_list_tests)\n")
    return()
  endif()

  # Lines of the listing: "Suite." (maybe followed by "  # TypeParam = ..."), then "  Test" for each
  # of its tests. Semicolons and brackets, which a list would take as its own, only appear in
  # parameter comments.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "[" "(" listing "${listing}")
  string(REPLACE "]" ")" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  ")
      if(suite)
        math(EXPR count_${suite_id} "${count_${suite_id}} + 1")
      endif()
    elseif(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
      string(MAKE_C_IDENTIFIER "${suite}" suite_id)
      if(NOT DEFINED count_${suite_id})
        list(APPEND suites "${suite}")
        set(count_${suite_id} 0)
      endif()
    endif()
  endforeach()

  set(text "")
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" suite_id)
    set(count ${count_${suite_id}})
    set(name "${area}.${suite}")
    # Long suites start first (COST), and each gets time for all of its tests.
    math(EXPR timeout "300 + 20 * ${count}")
    string(APPEND text
      "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
      " ENVIRONMENT [==[${environment}]==] COST ${count} TIMEOUT ${timeout}"
      " SKIP_REGULAR_EXPRESSION ${vexel_suite_skip_expression})\n")
  endforeach()
  file(WRITE "${out}" "${text}")
endfunction()
