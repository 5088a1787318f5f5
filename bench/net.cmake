skiff_add_bench(bench_stream_parser ${PROJECT_SOURCE_DIR}/bench/stream_parser_bench.cpp)
skiff_add_bench(bench_incoming_path ${PROJECT_SOURCE_DIR}/bench/incoming_path_bench.cpp)
