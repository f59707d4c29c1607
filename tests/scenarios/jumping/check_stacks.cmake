# cmake -P: runs one scenario of the jumping round, then reads its tree dumps.
# In: the inputs of twinplay_run_scenario, WORK, DUMPS (tree dumps the script writes, a comma
# list) and MIN_STACKS (as many numbers): each dump must hold at least that many food stacks.
include(${SCENARIO_DIR}/scenario_run.cmake)
twinplay_run_scenario("${WORK}" code err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${err}")
endif()
string(REPLACE "," ";" dumps "${DUMPS}")
string(REPLACE "," ";" wanted "${MIN_STACKS}")
foreach(dump want IN ZIP_LISTS dumps wanted)
  file(STRINGS "${WORK}/${dump}" lines REGEX "\"path\":\"/JumpFood[A-Za-z]+\\(Clone\\)(\\[[0-9]+\\])?\"")
  list(LENGTH lines found)
  if(found LESS want)
    message(FATAL_ERROR "${dump}: ${found} food stacks, wanted at least ${want}")
  endif()
endforeach()
