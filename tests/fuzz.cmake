# The fuzz targets (tests/fuzz): a clang build of their own in build/fuzz, then
# each target for a few seconds on its growing corpus. A million inputs each:
# tests/fuzz/run.sh all. The sanitized build leaves them out: they run under
# the same sanitizers already.
if(NOT MARLO_SANITIZE)
  set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
  set(fuzz_script ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run.sh)
  add_test(NAME fuzz_build COMMAND bash ${fuzz_script} build ${fuzz_dir})
  set_tests_properties(fuzz_build PROPERTIES TIMEOUT 1200 FIXTURES_SETUP fuzz)
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/targets.txt fuzz_targets)
  foreach(target IN LISTS fuzz_targets)
    add_test(NAME fuzz_${target} COMMAND bash ${fuzz_script} run ${fuzz_dir} ${target} -max_total_time=5)
    set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED fuzz)
  endforeach()
endif()
