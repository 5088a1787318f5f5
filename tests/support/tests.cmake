skiff_add_test(support_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/support/string_helpers_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/random_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/file_helpers_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/file_replacement_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/thread_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/browser_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/bulk_allocate_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/hash_table_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/bearing_test.cpp)
