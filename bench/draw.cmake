skiff_add_bench(bench_drawing ${PROJECT_SOURCE_DIR}/bench/drawing_bench.cpp)
