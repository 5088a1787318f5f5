skiff_add_test(sconfig_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/config/sconfig_options_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/config/sconfig_file_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/config/sconfig_store_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/config/sconfig_safe_save_test.cpp
)
