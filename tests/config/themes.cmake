skiff_add_test(themes_test SOURCES ${PROJECT_SOURCE_DIR}/tests/config/themes_test.cpp)
