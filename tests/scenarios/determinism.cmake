# cmake -P: the same script, seed and clock twice, each on a fresh store, must give
# byte-identical dumps; another seed must not.
# In: WORK, the inputs of twinplay_run_scenario (with SEED), OTHER_SEED, DUMPS (comma-separated
# names of the files the script and FINAL_DUMPS leave in the work folder).
include(${CMAKE_CURRENT_LIST_DIR}/scenario_run.cmake)

set(FINAL_DUMPS ON)
foreach(run first second)
  twinplay_run_scenario("${WORK}/${run}" code err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited ${code}")
  endif()
endforeach()
string(REPLACE "," ";" DUMPS "${DUMPS}")
foreach(dump IN LISTS DUMPS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first/${dump}"
                          "${WORK}/second/${dump}"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${dump} differs between two runs of one seed and clock")
  endif()
endforeach()

set(SEED ${OTHER_SEED})
twinplay_run_scenario("${WORK}/other-seed" code err)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first/final-prefs.json"
                        "${WORK}/other-seed/final-prefs.json"
                RESULT_VARIABLE differ)
if(NOT differ)
  message(FATAL_ERROR "--seed ${OTHER_SEED} gave the same store as --seed 7")
endif()
