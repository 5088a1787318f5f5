# Buttons, button panels and popup windows.
skiff_add_test(buttons_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/panels/button_pictures_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/panels/fkey_pictures_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/panels/button_records_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/panels/popup_definition_test.cpp)
skiff_add_test(buttons_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/panels/buttons_gui_test.cpp)
skiff_add_test(status_panels_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/panels/status_display_model_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/panels/status_display_paint_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/panels/status_bar_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/panels/sky_bar_test.cpp)
skiff_add_test(status_panels_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/panels/status_panels_gui_test.cpp)
skiff_add_test(group_display_test SOURCES ${PROJECT_SOURCE_DIR}/tests/panels/group_display_test.cpp)
skiff_add_test(channel_window_test SOURCES ${PROJECT_SOURCE_DIR}/tests/panels/channel_window_test.cpp)
skiff_add_test(channel_window_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/panels/channel_window_gui_test.cpp)
