skiff_add_bench(bench_text ${PROJECT_SOURCE_DIR}/bench/text_bench.cpp)
skiff_add_bench(bench_log_export ${PROJECT_SOURCE_DIR}/bench/log_export_bench.cpp)
skiff_add_bench(bench_find ${PROJECT_SOURCE_DIR}/bench/find_bench.cpp)
