equilibrist_bench(smooth_curve game)
