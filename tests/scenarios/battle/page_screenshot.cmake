# cmake -P: a battle page on SDL's offscreen driver. A headless run stores the state of
# SEED_SCRIPT (and checks what it expects), then a windowed run on the same store writes
# WORK/SHOT after FRAMES frames (10 unless given).
# In: PROGRAM, CONTENT, SEED_SCRIPT, WORK, SHOT, FRAMES; PAGE: a page template shown in place of
# the menu page from the first frame. A windowed run takes no script, and the pages other than
# the menu are only reached by playing, so such a page takes the menu's place in a copy of the
# content's canvas.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED FRAMES)
  set(FRAMES 10)
endif()

if(DEFINED PAGE)
  file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
  set(CONTENT "${WORK}/content")
  set(canvas "${CONTENT}/templates/BattleUiCanvas.json")
  file(READ "${canvas}" json)
  string(JSON json SET "${json}" children 0 "{\"template\": \"${PAGE}\", \"name\": \"${PAGE}\"}")
  string(JSON count LENGTH "${json}" components)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON type GET "${json}" components ${index} type)
    if(type STREQUAL "UI")
      string(JSON json SET "${json}" components ${index} currentActivePage "\"${PAGE}\"")
    endif()
  endforeach()
  file(WRITE "${canvas}" "${json}")
endif()

set(store --content "${CONTENT}" --prefs "${WORK}/prefs.sqlite")
execute_process(COMMAND "${PROGRAM}" battle --headless ${store} --script "${SEED_SCRIPT}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the seeding run exited with ${code}:\n${err}")
endif()

set(shot "${WORK}/${SHOT}")
execute_process(COMMAND "${PROGRAM}" battle ${store} --frames ${FRAMES} --screenshot "${shot}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the screenshot run exited with ${code}:\n${err}")
endif()

if(NOT EXISTS "${shot}")
  message(FATAL_ERROR "no ${shot}")
endif()
file(READ "${shot}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${shot} is not a PNG")
endif()
file(READ "${shot}" size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${size}" 0 8 width)
string(SUBSTRING "${size}" 8 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
if(NOT width EQUAL 540 OR NOT height EQUAL 960)
  message(FATAL_ERROR "${shot} is ${width} x ${height}, not the window's 540 x 960")
endif()
