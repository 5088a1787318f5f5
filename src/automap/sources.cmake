# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/automap/automap_parser.cpp
  src/automap/brel_automap_model.cpp
  src/automap/automap_terrain.cpp
  src/automap/automap_picture.cpp
  src/automap/automap_picture_walls.cpp
  src/automap/automap_picture_paths.cpp
  src/automap/automap_compass.cpp
  src/automap/automap_view.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/automap/brel_automap_renderer.cpp
  src/automap/brel_automap_display.cpp
)
