equilibrist_bench(render engine_render)
# The demo scene is shared with the render tests.
target_include_directories(bench_render PRIVATE ${PROJECT_SOURCE_DIR}/tests)
