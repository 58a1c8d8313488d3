equilibrist_bench(audio engine_audio)
# The load and first-play benchmarks read the sounds the build makes.
add_dependencies(bench_audio eq_sounds)
