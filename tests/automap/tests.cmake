skiff_add_test(automap_test SOURCES
  ${PROJECT_SOURCE_DIR}/tests/automap/automap_parser_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/automap/automap_model_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/automap/automap_picture_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/automap/automap_golden_test.cpp
)
skiff_add_test(automap_gui_test GUI SOURCES ${PROJECT_SOURCE_DIR}/tests/automap/brel_automap_gui_test.cpp)
