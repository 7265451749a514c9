# bench_render: the desktop renderer's frames per second on every level and the program's peak memory.
# Included from app/desktop (deferred to the top directory); the program lands beside the other
# benchmarks so `./run bench` runs it.
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp)
target_link_libraries(bench_render PRIVATE game desktop)
target_compile_definitions(bench_render PRIVATE RUNNER_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
set_target_properties(bench_render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
runner_warnings(bench_render)
