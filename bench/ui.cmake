# Included from bench/CMakeLists.txt.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE platform_ui platform_prefs benchmark::benchmark
                                       benchmark::benchmark_main)
