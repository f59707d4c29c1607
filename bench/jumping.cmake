# Included from bench/CMakeLists.txt.
add_executable(jumping_bench ${CMAKE_CURRENT_LIST_DIR}/jumping_bench.cpp)
target_link_libraries(jumping_bench PRIVATE twinplay_app jumping_services jumping_shops benchmark::benchmark
                                            benchmark::benchmark_main)
target_compile_definitions(jumping_bench PRIVATE TWINPLAY_CONTENT_DIR="${TWINPLAY_CONTENT_DIR}")
