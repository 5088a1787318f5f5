skiff_add_bench(bench_http_download ${PROJECT_SOURCE_DIR}/bench/http_download_bench.cpp)
target_include_directories(bench_http_download PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_http_download PRIVATE SKIFF_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
