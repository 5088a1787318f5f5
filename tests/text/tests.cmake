skiff_add_test(textctrl_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/text/textctrl_append_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/text/textctrl_wrap_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/text/textctrl_rewrap_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/text/textctrl_paint_test.cpp)
skiff_add_test(ansi_test SOURCES ${PROJECT_SOURCE_DIR}/tests/text/ansi_test.cpp)
skiff_add_test(text_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/text/main_window_gui_test.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/scroll.cmake OPTIONAL)
skiff_add_test(log_export_test SOURCES ${PROJECT_SOURCE_DIR}/tests/text/log_export_test.cpp)
skiff_add_test(color_flash_test SOURCES ${PROJECT_SOURCE_DIR}/tests/text/color_flash_test.cpp)
skiff_add_test(text_find_test SOURCES ${PROJECT_SOURCE_DIR}/tests/text/text_find_test.cpp)
