# Runs one program of the scenario tests in a fresh work folder, with a fresh store.
# In: PROGRAM, and optionally GAME, CONTENT, SCRIPT, SEED, CLOCK, LANG, FRAMES, EXTRA (one
# more argument), FINAL_DUMPS (write final-prefs.json and final-tree.jsonl) and WINDOW (a size,
# WxH: the script runs in the window, not headless).
function(twinplay_run_scenario work exit_var stderr_var)
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  if(DEFINED WINDOW)
    set(args --size "${WINDOW}" --prefs "${work}/prefs.sqlite")
  else()
    set(args --headless --prefs "${work}/prefs.sqlite")
  endif()
  if(DEFINED GAME)
    list(PREPEND args "${GAME}")
  endif()
  set(vars CONTENT SCRIPT SEED CLOCK LANG FRAMES)
  set(flags --content --script --seed --clock --lang --frames)
  foreach(var flag IN ZIP_LISTS vars flags)
    if(DEFINED ${var})
      list(APPEND args ${flag} "${${var}}")
    endif()
  endforeach()
  if(FINAL_DUMPS)
    list(APPEND args --dump-prefs "${work}/final-prefs.json"
                     --dump-tree "${work}/final-tree.jsonl")
  endif()
  if(DEFINED EXTRA)
    list(APPEND args "${EXTRA}")
  endif()
  execute_process(COMMAND "${PROGRAM}" ${args}
                  WORKING_DIRECTORY "${work}"
                  RESULT_VARIABLE code
                  OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  list(JOIN args " " shown)
  message(STATUS "${PROGRAM} ${shown}\n-- exit ${code}\n-- stdout:\n${out}-- stderr:\n${err}")
  set(${exit_var} "${code}" PARENT_SCOPE)
  set(${stderr_var} "${err}" PARENT_SCOPE)
endfunction()
