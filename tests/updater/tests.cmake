skiff_add_test(updater_http_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/updater/http_processor_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/http_downloader_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/test_http_host.cpp)
