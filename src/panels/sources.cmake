# A panel: model and painter in SKIFF_CORE_SOURCES, its thin window in
# SKIFF_GUI_SOURCES (see the README's layout section).
list(APPEND SKIFF_CORE_SOURCES
)
list(APPEND SKIFF_GUI_SOURCES
)
# Buttons, button panels and popup windows.
list(APPEND SKIFF_CORE_SOURCES
  src/panels/button_pictures.cpp
  src/panels/fkey_pictures.cpp
  src/panels/image_button_logic.cpp
  src/panels/button_records.cpp
  src/panels/button_layout.cpp
  src/panels/popup_definition.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/panels/brel_image_button.cpp
  src/panels/brel_button.cpp
  src/panels/brel_fkey_button.cpp
  src/panels/brel_direction_buttons.cpp
  src/panels/brel_hint_buttons.cpp
  src/panels/brel_fkey_manager.cpp
  src/panels/brel_popup_window.cpp
  src/panels/brel_popup_manager.cpp
)
