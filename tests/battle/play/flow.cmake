# Registered by hand rather than with twinplay_test: the tests need a name prefix so that
# `ctest -R battle_flow` finds them.
add_executable(battle_flow_tests
  flow_fixture.cpp
  level_flow_test.cpp
  level_build_test.cpp
  camera_fit_test.cpp)
target_link_libraries(battle_flow_tests PRIVATE battle_play
                      framework_services platform_content platform_tween platform_particles
                      platform_camera platform_physics
                      battle_test_support test_main GTest::gtest GTest::gmock)
gtest_discover_tests(battle_flow_tests TEST_PREFIX "battle_flow." DISCOVERY_TIMEOUT 60)
