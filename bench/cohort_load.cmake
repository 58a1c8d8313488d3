equilibrist_bench(cohort_load game)
