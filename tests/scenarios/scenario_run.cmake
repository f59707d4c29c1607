# Runs one program of the scenario tests in a fresh work folder, with a fresh store.
# In: PROGRAM, and optionally GAME, CONTENT, SCRIPT, SEED, CLOCK, LANG, FRAMES, EXTRA (one
# more argument), FINAL_DUMPS (write final-prefs.json and final-tree.jsonl) and WINDOW (a size,
# WxH: the script runs in the window, not headless); from
# SCENARIO_RUN: EMULATOR (a command line the program runs under, a cross build's) and, for the
# replay check, BUILD_ROOT and REFERENCE_ROOT: the same program of the reference build runs the
# same script, seed and clock beside it and must leave the same files, byte for byte.
separate_arguments(scenario_emulator UNIX_COMMAND "${EMULATOR}")
# The replay check compares the final state of every run on a fixed clock (one on the wall clock
# is no replay), unless the run names its own dump.
set(replay OFF)
if(DEFINED REFERENCE_ROOT AND DEFINED CLOCK)
  set(replay ON)
  if(NOT EXTRA MATCHES "^--dump-")
    set(FINAL_DUMPS ON)
  endif()
endif()

function(twinplay_run_program launcher program work exit_var stderr_var)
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
  execute_process(COMMAND ${launcher} "${program}" ${args}
                  WORKING_DIRECTORY "${work}"
                  RESULT_VARIABLE code
                  OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  list(JOIN args " " shown)
  message(STATUS "${program} ${shown}\n-- exit ${code}\n-- stdout:\n${out}-- stderr:\n${err}")
  set(${exit_var} "${code}" PARENT_SCOPE)
  set(${stderr_var} "${err}" PARENT_SCOPE)
endfunction()

# The files a run left, the store itself aside (its pages are SQLite's business).
function(twinplay_files_left work out_var)
  file(GLOB_RECURSE files RELATIVE "${work}" "${work}/*")
  list(FILTER files EXCLUDE REGEX "(^|/)prefs\\.sqlite")
  list(SORT files)
  set(${out_var} "${files}" PARENT_SCOPE)
endfunction()

function(twinplay_compare_with_reference work code)
  string(REPLACE "${BUILD_ROOT}" "${REFERENCE_ROOT}" reference "${PROGRAM}")
  twinplay_run_program("" "${reference}" "${work}.reference" reference_code reference_err)
  if(NOT code STREQUAL reference_code)
    message(FATAL_ERROR "replay: exit ${code} here, ${reference_code} in ${REFERENCE_ROOT}")
  endif()
  twinplay_files_left("${work}" here)
  twinplay_files_left("${work}.reference" there)
  if(NOT here STREQUAL there)
    message(FATAL_ERROR "replay: files left here: ${here}; in ${REFERENCE_ROOT}: ${there}")
  endif()
  foreach(file IN LISTS here)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${work}/${file}"
                            "${work}.reference/${file}"
                    RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "replay: ${file} differs from the one ${REFERENCE_ROOT} writes "
                          "(diff ${work}/${file} ${work}.reference/${file})")
    endif()
  endforeach()
endfunction()

function(twinplay_run_scenario work exit_var stderr_var)
  twinplay_run_program("${scenario_emulator}" "${PROGRAM}" "${work}" code err)
  if(replay)
    twinplay_compare_with_reference("${work}" "${code}")
  endif()
  set(${exit_var} "${code}" PARENT_SCOPE)
  set(${stderr_var} "${err}" PARENT_SCOPE)
endfunction()
