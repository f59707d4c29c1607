# Included from bench/CMakeLists.txt.
add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_link_libraries(physics_bench PRIVATE platform_physics benchmark::benchmark
                                            benchmark::benchmark_main)
