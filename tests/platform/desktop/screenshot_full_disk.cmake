# A screenshot that cannot be stored (a full disk: /dev/full takes the open and refuses every
# byte) is an error, not a silent exit 0 with an empty file.
# In: PROGRAM, WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT EXISTS /dev/full)
  message(STATUS "no /dev/full here; nothing to check")
  return()
endif()

set(args battle --prefs "${WORK}/prefs.sqlite" --frames 5 --screenshot /dev/full)
execute_process(COMMAND "${PROGRAM}" ${args}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE code
                ERROR_VARIABLE err
                TIMEOUT 120)
message(STATUS "${PROGRAM} ${args}\n-- exit ${code}\n-- stderr:\n${err}")
if(code EQUAL 0)
  message(FATAL_ERROR "twinplay exited with 0 though the screenshot was not written")
endif()
if(NOT err MATCHES "cannot write /dev/full")
  message(FATAL_ERROR "stderr does not say the screenshot could not be written")
endif()
