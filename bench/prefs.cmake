equilibrist_bench(prefs engine_prefs)
