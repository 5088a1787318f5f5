skiff_add_test(updater_http_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/updater/http_processor_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/http_downloader_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/test_http_host.cpp)
skiff_add_test(updater_soundpack_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/updater/manifest_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/soundpack_update_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/updater/test_http_host.cpp)
