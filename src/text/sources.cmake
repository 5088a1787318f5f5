# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/text/brel_text_arena.cpp
  src/text/brel_textctrl_store.cpp
  src/text/brel_textctrl_layout.cpp
  src/text/brel_textctrl_model.cpp
  src/text/brel_textctrl_paint.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
