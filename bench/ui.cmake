equilibrist_bench(ui engine_ui)
