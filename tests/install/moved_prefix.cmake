# cmake -P: installs BUILD_DIR into a fresh prefix, moves the prefix, and runs the moved copy
# with nothing of the source or build tree given to it: --version, a scenario of each game
# headless, a screenshot of each in the window, and, with its content taken away, the error
# naming where it looked (none of it in the source or build tree).
# In: BUILD_DIR, SOURCE_DIR, WORK, VERSION, BATTLE_SCRIPT, JUMPING_SCRIPT.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data-home" "${WORK}/data-dirs")
# The user's and the system's own copies (an installed twinplay, say) stay out of the search.
set(ENV{XDG_DATA_HOME} "${WORK}/data-home")
set(ENV{XDG_DATA_DIRS} "${WORK}/data-dirs")

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

# run(NAME <log> ARGS ... [EXIT code]): the moved program in WORK; sets <log>_out, <log>_err.
function(run)
  cmake_parse_arguments(ARG "" "NAME;EXIT" "ARGS" ${ARGN})
  if(NOT DEFINED ARG_EXIT)
    set(ARG_EXIT 0)
  endif()
  execute_process(COMMAND "${program}" ${ARG_ARGS} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message(STATUS "${ARG_NAME}: twinplay ${ARG_ARGS}\n-- exit ${code}\n${out}${err}")
  if(NOT code STREQUAL ARG_EXIT)
    fail("${ARG_NAME}: exit ${code}, wanted ${ARG_EXIT}:\n${err}")
  endif()
  set(${ARG_NAME}_out "${out}" PARENT_SCOPE)
  set(${ARG_NAME}_err "${err}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("cmake --install exited with ${code}:\n${out}${err}")
endif()
foreach(file bin/twinplay share/twinplay/scenes.json share/twinplay/settings.json
             share/applications/twinplay.desktop share/icons/hicolor/scalable/apps/twinplay.svg)
  if(NOT EXISTS "${WORK}/prefix/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()
file(GLOB programs RELATIVE "${WORK}/prefix" "${WORK}/prefix/bin/*")
file(GLOB top RELATIVE "${WORK}/prefix" "${WORK}/prefix/*" "${WORK}/prefix/share/*")
if(NOT programs STREQUAL "bin/twinplay" OR
   NOT top STREQUAL "bin;share;share/applications;share/icons;share/twinplay")
  fail("the prefix holds more than the program, its content and its desktop entry:\n"
       "${programs}\n${top}")
endif()

file(RENAME "${WORK}/prefix" "${WORK}/moved")
set(program "${WORK}/moved/bin/twinplay")

run(NAME version ARGS --version)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT version_out MATCHES "^twinplay ${version_pattern}( \\(commit [0-9a-f]+(-dirty)?\\))?\n$")
  fail("--version printed \"${version_out}\", not \"twinplay ${VERSION}\" and the commit")
endif()

# The scripts are copied so that the runs read nothing from the source tree.
file(COPY "${BATTLE_SCRIPT}" "${JUMPING_SCRIPT}" DESTINATION "${WORK}/scripts")
set(headless --headless --seed 7 --clock 2026-12-30T08:00:00Z --lang en)
set(games battle jumping)
set(scripts "${BATTLE_SCRIPT}" "${JUMPING_SCRIPT}")
foreach(game script IN ZIP_LISTS games scripts)
  cmake_path(GET script FILENAME script_name)
  run(NAME ${game}_headless
      ARGS ${game} ${headless} --prefs "${WORK}/${game}.sqlite"
           --script "${WORK}/scripts/${script_name}")
  if(NOT ${game}_headless_err STREQUAL "")
    fail("${game}: the headless run logged:\n${${game}_headless_err}")
  endif()

  set(shot "${WORK}/${game}.png")
  run(NAME ${game}_window
      ARGS ${game} --prefs "${WORK}/${game}-window.sqlite" --frames 20 --screenshot "${shot}")
  if(NOT EXISTS "${shot}")
    fail("${game}: no screenshot")
  endif()
  file(READ "${shot}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    fail("${game}: ${shot} is not a PNG")
  endif()
endforeach()

# Content found nowhere: the error names every place looked in, none in the trees it came from.
file(RENAME "${WORK}/moved/share/twinplay" "${WORK}/moved/share/elsewhere")
run(NAME missing ARGS battle --headless --prefs "${WORK}/missing.sqlite" EXIT 2)
foreach(place moved/share/twinplay data-home/twinplay data-dirs/twinplay)
  string(FIND "${missing_err}" "\n  ${WORK}/${place}\n" at)
  if(at EQUAL -1)
    fail("the error does not name ${WORK}/${place}:\n${missing_err}")
  endif()
endforeach()
foreach(tree "${SOURCE_DIR}" "${BUILD_DIR}")
  string(REPLACE "${WORK}" "" outside_work "${missing_err}")
  string(FIND "${outside_work}" "${tree}" at)
  if(NOT at EQUAL -1)
    fail("the moved program looked in ${tree}:\n${missing_err}")
  endif()
endforeach()
run(NAME override ARGS battle --headless --frames 5 --prefs "${WORK}/override.sqlite"
                       --content "${WORK}/moved/share/elsewhere")
