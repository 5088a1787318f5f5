# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/input/command_history.cpp
  src/input/input_keys.cpp
  src/input/input_text.cpp
  src/input/input_line_logic.cpp
  src/input/input_panel_paint.cpp
  src/input/find_field_keys.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/input/brel_line_edit.cpp
  src/input/brel_input_window.cpp
  src/input/brel_find_field.cpp
)
