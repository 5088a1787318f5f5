# Display-free files go to SKIFF_CORE_SOURCES, toolkit windows to SKIFF_GUI_SOURCES.
list(APPEND SKIFF_CORE_SOURCES
  src/updater/brel_http_data_processor_oline.cpp
  src/updater/brel_http_downloader.cpp
)
list(APPEND SKIFF_GUI_SOURCES
)
