skiff_add_test(text_scroll_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/text/display_scroll_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/text/url_selection_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/text/textctrl_selection_test.cpp)
skiff_add_test(text_scroll_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/text/scroll_selection_gui_test.cpp)
