skiff_add_test(startup_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/support/debug_log_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/startup_test.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/mw.cmake OPTIONAL)
skiff_add_test(command_line_options_test SOURCES ${PROJECT_SOURCE_DIR}/tests/app/command_line_options_test.cpp)
skiff_add_test(mw_extras_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/app/session_dialogs_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/mw_background_test.cpp)
