skiff_add_test(dispatch_test SOURCES ${PROJECT_SOURCE_DIR}/tests/net/dispatch_test.cpp)
