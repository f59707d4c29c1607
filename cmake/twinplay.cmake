# twinplay_library(name SOURCES ... DEPS ...): one static library per source folder.
function(twinplay_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${TWINPLAY_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# twinplay_test(name SOURCES ... DEPS ...): a GoogleTest program registered with ctest. Its tests
# fail on an error line they did not expect.
function(twinplay_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# twinplay_emulator_literals(var): the emulator a cross build runs its programs under, as C string
# literals joined by commas (empty in a native build), for a test that starts a program itself.
function(twinplay_emulator_literals var)
  set(words ${CMAKE_CROSSCOMPILING_EMULATOR})
  list(TRANSFORM words REPLACE "^(.+)$" "\"\\1\"")
  list(JOIN words "," literals)
  set(${var} "${literals}" PARENT_SCOPE)
endfunction()
