equilibrist_bench(anim engine_anim)
