# Registered by hand rather than with twinplay_test: the tests need a name prefix so that
# `ctest -R battle_board` finds them.
add_executable(battle_board_tests
  board_fixture.cpp
  grid_view_test.cpp
  dragging_test.cpp)
target_link_libraries(battle_board_tests PRIVATE battle_play
                      platform_content platform_tween platform_physics platform_render
                      platform_input platform_ui platform_camera
                      battle_test_support test_main GTest::gtest GTest::gmock)
gtest_discover_tests(battle_board_tests TEST_PREFIX "battle_board." DISCOVERY_TIMEOUT 60)
