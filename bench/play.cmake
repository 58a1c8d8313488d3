equilibrist_bench(play game_flow)
