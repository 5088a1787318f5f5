skiff_add_bench(bench_stream_parser ${PROJECT_SOURCE_DIR}/bench/stream_parser_bench.cpp)
