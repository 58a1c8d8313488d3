equilibrist_bench(level game)
