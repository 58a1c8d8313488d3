equilibrist_bench(audio engine_audio)
