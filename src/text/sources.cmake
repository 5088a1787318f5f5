# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/text/brel_text_arena.cpp
  src/text/brel_textctrl_store.cpp
  src/text/brel_textctrl_layout.cpp
  src/text/brel_textctrl_model.cpp
  src/text/brel_textctrl_paint.cpp
  src/text/brel_text_finder.cpp
  src/text/brel_scrollback_find.cpp
  src/text/ansi_color_schemes.cpp
  src/text/render_list.cpp
  src/text/brel_log_export.cpp
  src/text/brel_color_flash.cpp
  src/text/ansi_interpreter.cpp
  src/text/ansi_debug_fill.cpp
  src/text/brel_transparent_window.cpp
  src/text/url_finder.cpp
  src/text/brel_textctrl_selection.cpp
  src/text/brel_textctrl_mouse.cpp
  src/text/brel_ansi_display_scroll.cpp
  src/text/brel_ansi_display_border.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/text/brel_embedded_window.cpp
  src/text/brel_focus_home.cpp
  src/text/brel_clipboard.cpp
  src/text/brel_textctrl.cpp
  src/text/brel_ansi_display.cpp
  src/text/brel_main_window.cpp
)
