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
# Status display, status bar and sky bar.
list(APPEND SKIFF_CORE_SOURCES
  src/panels/brel_status_fields.cpp
  src/panels/brel_status_display_model.cpp
  src/panels/brel_status_display_layout.cpp
  src/panels/brel_status_display_paint.cpp
  src/panels/brel_status_bar_model.cpp
  src/panels/brel_status_bar_paint.cpp
  src/panels/brel_status_icons.cpp
  src/panels/brel_status_icons_data.cpp
  src/panels/brel_sky_bar_model.cpp
  src/panels/brel_sky_bar_paint.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/panels/brel_status_display_base.cpp
  src/panels/brel_status_display.cpp
  src/panels/brel_status_bar.cpp
  src/panels/brel_sky_bar.cpp
)
# Group display.
list(APPEND SKIFF_CORE_SOURCES
  src/panels/brel_group_display_model.cpp
  src/panels/brel_group_display_paint.cpp
)
# Channel window.
list(APPEND SKIFF_CORE_SOURCES
  src/panels/channel_window_model.cpp
  src/panels/channel_window_layout.cpp
  src/panels/channel_pictures.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/panels/brel_group_display.cpp
  src/panels/brel_channel_buttons.cpp
  src/panels/brel_channel_display.cpp
  src/panels/brel_channel_window.cpp
)
