# Included from bench/CMakeLists.txt.
add_executable(battle_bench ${CMAKE_CURRENT_LIST_DIR}/battle_bench.cpp)
target_link_libraries(battle_bench PRIVATE battle_units battle_flow battle_board platform_physics
                                           platform_animation platform_tween platform_ui
                                           platform_particles benchmark::benchmark
                                           benchmark::benchmark_main)
