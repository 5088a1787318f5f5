skiff_add_bench(bench_audio ${PROJECT_SOURCE_DIR}/bench/audio_bench.cpp)
target_link_libraries(bench_audio PRIVATE skiff_ogg_writer)
