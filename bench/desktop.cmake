# Included from bench/CMakeLists.txt when the desktop front end is built.
add_executable(desktop_bench ${CMAKE_CURRENT_LIST_DIR}/desktop_bench.cpp)
target_link_libraries(desktop_bench PRIVATE twinplay_app framework_services framework_utilities
                                            jumping_services jumping_shops battle_screens
                                            platform_desktop benchmark::benchmark)
target_compile_definitions(desktop_bench PRIVATE TWINPLAY_CONTENT_DIR="${TWINPLAY_CONTENT_DIR}")
# Its resident memory is measured on the program itself.
target_compile_definitions(desktop_bench PRIVATE TWINPLAY_PROGRAM="$<TARGET_FILE:twinplay>")
add_dependencies(desktop_bench twinplay)
