# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/draw/brel_bitmap.cpp
  src/draw/brel_bitmap_lines.cpp
  src/draw/brel_bitmap_polygon.cpp
  src/draw/brel_bitmap_text.cpp
  src/draw/brel_panel_border.cpp
  src/draw/brel_font.cpp
  src/draw/brel_glyph_source.cpp
  src/draw/brel_pixel_glyph_source.cpp
  src/draw/brel_pixel_font_data.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/draw/brel_font_wx.cpp
  src/draw/brel_bitmap_wx.cpp
)
