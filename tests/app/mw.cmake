# The main window: display-free layout, menu, status report, animation and message
# tests; the toolkit test of the window itself; the real client closed from outside.
skiff_add_test(mw_core_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/app/panel_layout_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/status_report_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/menu_table_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/animation_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/client_messages_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/mw_settings_source_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/menu_commands_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/menu_help_texts_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/config_commands_test.cpp)

if(SKIFF_GUI)
  skiff_add_test(mw_gui_test GUI SOURCES
    ${PROJECT_SOURCE_DIR}/tests/app/brel_mw_gui_test.cpp)

  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME e2e.skiff_window_close
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/app/skiff_window_close_test.py
              $<TARGET_FILE:skiff> ${PROJECT_BINARY_DIR}/skiff_window_close.png)
    set_tests_properties(e2e.skiff_window_close PROPERTIES LABELS e2e TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "SKIFF_SERVER_HOST=127.0.0.1;SKIFF_SERVER_PORT=1")
  endif()
endif()
