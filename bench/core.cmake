equilibrist_bench(core engine_core)
