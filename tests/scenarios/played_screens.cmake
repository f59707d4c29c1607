# cmake -P: a script played in the window (SDL's offscreen driver), then a look at the
# screenshots it took: each of the window's size, not blank, and not the one before again.
# In: PROGRAM, CHECK (screenshot_check), GAME, CONTENT, SCRIPT, WORK, WIDTH, HEIGHT, SHOTS (the
# script's screenshots in the order taken, comma separated).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${PROGRAM}" ${GAME} --script "${SCRIPT}" --size ${WIDTH}x${HEIGHT}
          --content "${CONTENT}" --prefs "${WORK}/prefs.sqlite" --seed 7
          --clock 2026-12-30T08:00:00Z --lang en
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the played run exited with ${code}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the played run logged:\n${err}")
endif()
string(REPLACE "," ";" shots "${SHOTS}")
list(TRANSFORM shots PREPEND "${WORK}/")
execute_process(COMMAND "${CHECK}" ${WIDTH} ${HEIGHT} ${shots}
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the screenshots do not hold up:\n${err}")
endif()
