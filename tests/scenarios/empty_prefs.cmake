# cmake -P: `--prefs ""` is refused, and the default store (under a fresh XDG_DATA_HOME here) is
# never opened in its place.
# In: PROGRAM, CONTENT, WORK and EMULATOR (see scenario_run.cmake).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
# Written out: an empty item of a list variable would vanish.
execute_process(COMMAND ${emulator} "${PROGRAM}" main --headless --content "${CONTENT}" --frames 1
                        --prefs ""
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE code
                ERROR_VARIABLE err)
if(NOT code EQUAL 2 OR NOT err MATCHES "--prefs: expected a file, found an empty path")
  message(FATAL_ERROR "exit ${code}, wanted 2 and the empty --prefs named; stderr:\n${err}")
endif()
if(EXISTS "${WORK}/data/twinplay")
  message(FATAL_ERROR "the default store was opened: ${WORK}/data/twinplay")
endif()
