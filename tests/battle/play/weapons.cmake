twinplay_test(battle_weapons_tests
  SOURCES
    weapon_fixture.cpp
    weapon_attack_test.cpp
    projectile_flight_test.cpp
  DEPS battle_play platform_content platform_tween platform_physics
       platform_animation platform_particles platform_ui platform_render battle_test_support)
