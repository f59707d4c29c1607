# twinplay_library(name SOURCES ... DEPS ...): one static library per source folder.
function(twinplay_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${TWINPLAY_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# twinplay_test(name SOURCES ... DEPS ...): a GoogleTest program registered with ctest.
function(twinplay_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
