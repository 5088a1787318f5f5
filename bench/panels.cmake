skiff_add_bench(bench_buttons ${PROJECT_SOURCE_DIR}/bench/buttons_bench.cpp)
skiff_add_bench(bench_status_panels ${PROJECT_SOURCE_DIR}/bench/status_panels_bench.cpp)
skiff_add_bench(bench_channels ${PROJECT_SOURCE_DIR}/bench/channels_bench.cpp)
