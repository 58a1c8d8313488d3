equilibrist_bench(flow game_flow)
