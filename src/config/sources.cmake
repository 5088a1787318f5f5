# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/config/themes.cpp
  src/config/program_fonts.cpp
  src/config/system_config.cpp
  src/config/brel_xml_log.cpp
  src/config/brel_xml_reader.cpp
  src/config/brel_xml_writer.cpp
  src/config/fget_line.cpp
  src/config/option_table.cpp
  src/config/char_cfg.cpp
  src/config/char_cfg_file.cpp
  src/config/sconfig.cpp
  src/config/sconfig_options.cpp
)
list(APPEND SKIFF_GUI_SOURCES
  src/config/wx_settings_store.cpp
)
