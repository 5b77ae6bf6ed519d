# One CTest test for each GoogleTest suite of a test executable, named "<area>.<suite>".
#
# A test process pays for its start before its first test runs: the dynamic loader, the software GL
# driver with its shader compiler, the script engine, and under the sanitizers their allocator for
# all of it. Started once per suite instead of once per test case, the test executables spend about
# a third of the processor time they did. Tests still write only inside their own folders (see
# tests/support/ScratchFolder.h); a suite's fixture starts and ends its own servers and singletons.
#
# The suites are listed when CTest starts, from the executable as built (as GoogleTest's own
# discovery does before each test run), so adding a suite needs no configure step; they are listed
# again when the executable or the tests' settings here (their environment) change.

set(VEXEL_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/VexelListSuites.cmake")

# vexel_test_suites(<target> <area> [ENVIRONMENT <var=value>...])
function(vexel_test_suites target area)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENVIRONMENT")
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  string(REPLACE ";" "\;" environment "${arg_ENVIRONMENT}")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(exe \"$<TARGET_FILE:${target}>\")
set(tests_file \"${tests_file}\")
if(NOT EXISTS \"\${tests_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${tests_file}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${tests_file}\")
  include(\"${VEXEL_LIST_SUITES_SCRIPT}\")
  vexel_write_suite_tests(\"\${exe}\" \"${area}\" \"${CMAKE_CURRENT_BINARY_DIR}\" \"${environment}\" \"\${tests_file}\")
endif()
include(\"\${tests_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
