# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/config/brel_xml_log.cpp
  src/config/brel_xml_reader.cpp
  src/config/brel_xml_writer.cpp
  src/config/fget_line.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
