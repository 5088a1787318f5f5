skiff_add_test(brel_bitmap_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/draw/brel_bitmap_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/draw/brel_bitmap_lines_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/draw/brel_bitmap_polygon_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/draw/brel_font_test.cpp)
skiff_add_test(brel_font_wx_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/draw/brel_font_wx_test.cpp)
