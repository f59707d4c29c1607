# cmake -P: a jumping shop screen on SDL's offscreen driver. A headless run stores the state of
# SEED_SCRIPT, then a windowed run on the same store writes WORK/SHOT after FRAMES frames.
# In: PROGRAM, CONTENT, SEED_SCRIPT, WORK, SHOT, FRAMES; SHOP and PANEL: the shop object under
# the scene's canvas and its screen, shown from the first frame in a copy of the content (a
# windowed run takes no script to press the start menu's button); HIDE: the canvas's children
# that opening the screen hides.
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
set(CONTENT "${WORK}/content")
set(scene "${CONTENT}/scenes/jumping.json")
file(READ "${scene}" json)
string(JSON roots LENGTH "${json}" objects)
math(EXPR last_root "${roots} - 1")
foreach(r RANGE ${last_root})
  string(JSON name GET "${json}" objects ${r} name)
  if(name STREQUAL "UICanvas")
    string(JSON count LENGTH "${json}" objects ${r} children)
    math(EXPR last "${count} - 1")
    foreach(c RANGE ${last})
      string(JSON child GET "${json}" objects ${r} children ${c} name)
      if(child IN_LIST HIDE)
        string(JSON json SET "${json}" objects ${r} children ${c} active false)
      endif()
      if(child STREQUAL "${SHOP}")
        string(JSON json SET "${json}" objects ${r} children ${c} children
               "[{\"name\": \"${PANEL}\", \"active\": true}]")
        set(found TRUE)
      endif()
    endforeach()
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "no ${SHOP} under /UICanvas in ${scene}")
endif()
file(WRITE "${scene}" "${json}")

set(store --content "${CONTENT}" --prefs "${WORK}/prefs.sqlite")
execute_process(COMMAND "${PROGRAM}" jumping --headless ${store} --script "${SEED_SCRIPT}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the seeding run exited with ${code}:\n${err}")
endif()
set(shot "${WORK}/${SHOT}")
execute_process(COMMAND "${PROGRAM}" jumping ${store} --frames ${FRAMES} --screenshot "${shot}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the screenshot run exited with ${code}:\n${err}")
endif()
file(READ "${shot}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${shot} is not a PNG")
endif()
