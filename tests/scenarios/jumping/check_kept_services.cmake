# cmake -P: runs a scenario that reloads the jumping scene, then counts the service objects in
# its tree dump: the copy each reload brings must have destroyed itself.
# In: the inputs of twinplay_run_scenario, WORK, DUMP (the tree dump the script writes).
include(${SCENARIO_DIR}/scenario_run.cmake)
twinplay_run_scenario("${WORK}" code err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${err}")
endif()
file(STRINGS "${WORK}/${DUMP}" lines REGEX "\"path\":\"/JumpServices\"")
list(LENGTH lines found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "${DUMP}: ${found} service objects, wanted 1")
endif()
