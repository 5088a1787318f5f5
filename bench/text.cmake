skiff_add_bench(bench_text ${PROJECT_SOURCE_DIR}/bench/text_bench.cpp)
