skiff_add_bench(bench_buttons ${PROJECT_SOURCE_DIR}/bench/buttons_bench.cpp)
