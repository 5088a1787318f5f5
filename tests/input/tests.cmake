skiff_add_test(client_commands_test SOURCES ${PROJECT_SOURCE_DIR}/tests/app/client_commands_test.cpp)
skiff_add_test(input_line_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/input/input_keys_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/input/input_line_logic_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/input/input_panel_paint_test.cpp)
skiff_add_test(input_window_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/input/brel_input_window_gui_test.cpp)
