skiff_add_bench(bench_automap ${PROJECT_SOURCE_DIR}/bench/automap_bench.cpp)
