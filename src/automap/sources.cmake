# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/automap/brel_bitmap.cpp
  src/automap/brel_bitmap_lines.cpp
  src/automap/brel_bitmap_polygon.cpp
  src/automap/brel_bitmap_text.cpp
  src/automap/brel_panel_border.cpp
  src/automap/brel_font.cpp
  src/automap/brel_glyph_source.cpp
  src/automap/brel_pixel_glyph_source.cpp
  src/automap/brel_pixel_font_data.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/automap/brel_font_wx.cpp
  src/automap/brel_bitmap_wx.cpp
)
