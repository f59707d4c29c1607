twinplay_test(battle_units_tests
  SOURCES
    unit_fight_fixture.cpp
    unit_rules_test.cpp
    unit_damage_test.cpp
    fight_loop_test.cpp
  DEPS battle_play platform_content platform_physics platform_animation platform_tween
       platform_ui platform_particles battle_test_support)
