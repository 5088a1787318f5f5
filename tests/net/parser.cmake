skiff_add_test(stream_parser_test SOURCES ${PROJECT_SOURCE_DIR}/tests/net/stream_parser_test.cpp)
