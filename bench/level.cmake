equilibrist_bench(level game_flow)
