skiff_add_bench(bench_background ${PROJECT_SOURCE_DIR}/bench/background_bench.cpp)
