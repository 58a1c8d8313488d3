equilibrist_bench(flow game)
