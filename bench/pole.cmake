equilibrist_bench(pole game_pole)
# The allocation counter is shared with the render tests.
target_include_directories(bench_pole PRIVATE ${PROJECT_SOURCE_DIR}/tests)
