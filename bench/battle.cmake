# Included from bench/CMakeLists.txt.
add_executable(battle_bench ${CMAKE_CURRENT_LIST_DIR}/battle_bench.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/bare_bullet_mirror.cpp)
target_link_libraries(battle_bench PRIVATE battle_play platform_physics
                                           platform_animation platform_tween platform_ui
                                           platform_particles battle_screens twinplay_app
                                           framework_services framework_utilities
                                           benchmark::benchmark benchmark::benchmark_main)
# The mixed-kind cases load the real content.
target_compile_definitions(battle_bench PRIVATE TWINPLAY_CONTENT_DIR="${TWINPLAY_CONTENT_DIR}")
